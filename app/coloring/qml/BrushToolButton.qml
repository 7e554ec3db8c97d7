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
    readonly property real unit: 1
    readonly property bool selected: selection.visible || highlighted
    checkable: true
    implicitWidth: 58 * unit
    implicitHeight: 62 * unit

    Rectangle {
        id: selection
        objectName: "Selection"
        visible: false
        // Above the background, below the icon.
        z: -0.5
        anchors.horizontalCenter: parent.horizontalCenter
        y: 5 * control.unit
        width: Math.min(52 * control.unit, control.width - 4 * control.unit); height: 32 * control.unit; radius: height / 2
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
            y: 9 * control.unit
            text: control.glyph
            font.family: Theme.iconFont
            font.pixelSize: 24 * control.unit
            color: control.selected ? Theme.accent : Theme.text
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4 * control.unit
            width: Math.min(implicitWidth, parent.width)
            elide: Text.ElideRight
            text: control.caption
            font.family: Theme.textFont
            font.pixelSize: Theme.captionSize * control.unit
            font.weight: control.selected ? Font.DemiBold : Font.Normal
            color: control.selected ? Theme.accent : Theme.textMuted
        }
    }
    background: Rectangle {
        color: control.down ? Theme.accentSoft : "transparent"
        radius: 14 * control.unit
        opacity: 0.6
    }
}
