pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui

// A system alert as phones draw them: a card over a dimmed screen, buttons in capitals at the right.
Item {
    id: dialog
    property string title
    property string message
    property string positiveText: "OK"
    property string destructiveText: ""
    signal chosen(int which)
    anchors.fill: parent
    z: 2000

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45); MouseArea { anchors.fill: parent } }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 360)
        height: body.implicitHeight + 24 + 56
        radius: 8
        color: "white"
        Column {
            id: body
            x: 24; y: 24
            width: parent.width - 48
            spacing: 12
            Text { width: parent.width; text: dialog.title; font.family: "Noto Sans"; font.pixelSize: 20; font.weight: Font.Medium; color: "#202124"; wrapMode: Text.Wrap }
            Text { width: parent.width; text: dialog.message; font.family: "Noto Sans"; font.pixelSize: 15; color: "#5f6368"; wrapMode: Text.Wrap; textFormat: Text.PlainText }
        }
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            spacing: 4
            Repeater {
                model: dialog.destructiveText !== "" ? [dialog.destructiveText, dialog.positiveText] : [dialog.positiveText]
                Rectangle {
                    required property string modelData
                    required property int index
                    objectName: (dialog.destructiveText !== "" && index === 0) ? "dialogDestructive" : "dialogPositive"
                    width: Math.max(64, label.implicitWidth + 24); height: 48; radius: 4
                    color: area.pressed ? "#f1e6f4" : "transparent"
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: parent.modelData.toUpperCase()
                        font.family: "Noto Sans"; font.pixelSize: 14; font.weight: Font.DemiBold
                        color: parent.objectName === "dialogDestructive" ? Theme.danger : Theme.accent
                    }
                    MouseArea { id: area; anchors.fill: parent; onClicked: dialog.chosen(parent.objectName === "dialogDestructive" ? 1 : 0) }
                }
            }
        }
    }
}
