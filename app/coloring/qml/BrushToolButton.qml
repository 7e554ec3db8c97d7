import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A tool of the colouring screen's bottom bar: a Material icon over a caption. Its "Selection"
// child is the highlight the tool bar shows on the chosen tool.
T.AbstractButton {
    id: control
    property string glyph
    property string caption
    readonly property bool selected: selection.visible
    checkable: true
    implicitWidth: 58
    implicitHeight: 62
    // What a screen reader says for the tool.
    property string accessibleName: caption
    Accessible.name: accessibleName
    PvFocusRing { radius: 14 }

    Rectangle {
        id: selection
        objectName: "Selection"
        visible: false
        // Above the background, below the icon.
        z: -0.5
        anchors.horizontalCenter: parent.horizontalCenter
        y: 5
        width: 52; height: 32; radius: 16
        color: Theme.accentSoft
    }
    contentItem: Item {
        Text {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            y: 9
            text: control.glyph
            font.family: Theme.iconFont
            font.pixelSize: 24
            color: control.selected ? Theme.accent : Theme.text
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            text: control.caption
            font.family: Theme.textFont
            font.pixelSize: Theme.captionSize
            font.weight: control.selected ? Font.DemiBold : Font.Normal
            color: control.selected ? Theme.accent : Theme.textMuted
        }
    }
    background: Rectangle {
        color: control.down ? Theme.accentSoft : "transparent"
        radius: 14
        opacity: 0.6
    }
}
