import QtQuick

Rectangle {
    color: "#fbf5ef"

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 72
        color: "white"
        Text {
            objectName: "productName"
            anchors.centerIn: parent
            text: "Plumvale"
            color: "#8e4585"
            font.family: "Quicksand"
            font.pixelSize: 30
            font.bold: true
        }
    }

    Text {
        anchors.centerIn: parent
        text: "Main Menu"
        color: "#3a3a3a"
        font.family: "DejaVu Sans"
        font.pixelSize: 22
    }
}
