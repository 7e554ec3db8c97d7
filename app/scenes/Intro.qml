import QtQuick
import Plumvale.App

Rectangle {
    color: "#fbf5ef"

    IntroSceneHandler { objectName: "introSceneHandler" }

    Column {
        anchors.centerIn: parent
        spacing: 16
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120; height: 120; radius: 60
            color: "#8e4585"
            Text {
                anchors.centerIn: parent
                text: "P"
                color: "white"
                font.family: "Quicksand"
                font.pixelSize: 64
                font.bold: true
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Plumvale"
            color: "#3a3a3a"
            font.family: "Quicksand"
            font.pixelSize: 40
            font.bold: true
        }
    }
}
