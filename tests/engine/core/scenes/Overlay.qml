import QtQuick
Item {
    id: overlay
    property int source: 1
    property int mirror: overlay.source * 2
}
