import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A tool of the colouring screen's tool bar: a Material icon over a caption. Its "Selection"
// child is the highlight the tool bar shows on the chosen tool; `highlighted` shows the same for
// a tool that is not a brush (the open "More" button).
T.AbstractButton {
    id: control
    property string glyph
    property string caption
    property bool highlighted: false
    readonly property bool selected: selection.visible || highlighted
    checkable: true
    implicitWidth: 58 * Theme.unit
    implicitHeight: 62 * Theme.unit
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
        y: 5 * Theme.unit
        width: Math.min(52 * Theme.unit, control.width - 4 * Theme.unit); height: 32 * Theme.unit; radius: height / 2
        color: Theme.accentSoft
    }
    Rectangle {
        visible: control.highlighted
        z: -0.5
        anchors.fill: selection
        radius: selection.radius
        color: Theme.accentSoft
    }
    contentItem: Item {
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 9 * Theme.unit
            text: control.glyph
            font.family: Theme.iconFont
            font.pixelSize: 24 * Theme.unit
            color: control.selected ? Theme.accent : Theme.text
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4 * Theme.unit
            width: Math.min(implicitWidth, parent.width)
            elide: Text.ElideRight
            text: control.caption
            font.family: Theme.textFont
            font.pixelSize: Theme.captionSize
            font.weight: control.selected ? Font.DemiBold : Font.Normal
            color: control.selected ? Theme.accent : Theme.textMuted
        }
    }
    background: Rectangle {
        color: control.down ? Theme.accentSoft : "transparent"
        radius: 14 * Theme.unit
        opacity: 0.6
    }
}
