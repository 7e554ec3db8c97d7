import QtQuick

Rectangle {
    color: "#fbf5ef"
    Text { anchors.centerIn: parent; text: "Drawing"; color: "#3a3a3a"; font.pixelSize: 22 }
}
