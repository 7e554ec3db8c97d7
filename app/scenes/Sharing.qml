import QtQuick

Rectangle {
    color: "#fbf5ef"
    Text { anchors.centerIn: parent; text: "Sharing"; color: "#3a3a3a"; font.pixelSize: 22 }
}
