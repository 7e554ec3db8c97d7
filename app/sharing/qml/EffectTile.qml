import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// One choice in the sharing scene's strips: a round swatch with a glyph (or whatever is put in
// `swatch`) over its name, ringed in plum while it is on. Works with a ToggleGroup like PvChip.
T.AbstractButton {
    id: tile
    checkable: true
    property ToggleGroup group: null
    property Item graphic: ring
    property string iconName: ""
    property color swatchColor: Theme.accentSoft
    property color glyphColor: Theme.accent
    default property alias swatch: face.data

    implicitWidth: 72 * Theme.unit
    implicitHeight: 84 * Theme.unit
    font.family: Theme.textFont
    font.pixelSize: Theme.captionSize
    Accessible.name: text
    PvFocusRing { radius: 14 }

    onCheckedChanged: if (checked && group) group.turnedOn(tile)
    onToggled: if (!checked && group && !group.mayTurnOff()) checked = true
    Component.onCompleted: if (group) group.add(tile)
    Component.onDestruction: if (group) group.remove(tile)

    contentItem: Item {
        Rectangle {
            id: ring
            width: 60 * Theme.unit; height: width; radius: width / 2
            anchors.horizontalCenter: parent.horizontalCenter
            color: "transparent"
            border.width: tile.checked ? 3 * Theme.unit : 0
            border.color: Theme.accent
            Rectangle {
                id: face
                anchors.fill: parent
                anchors.margins: 5 * Theme.unit
                radius: width / 2
                clip: true
                color: tile.swatchColor
                PvIcon {
                    anchors.centerIn: parent
                    visible: tile.iconName !== ""
                    name: tile.iconName
                    color: tile.glyphColor
                }
            }
        }
        Text {
            anchors { top: ring.bottom; topMargin: 4 * Theme.unit; horizontalCenter: parent.horizontalCenter }
            width: tile.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: tile.text
            font: tile.font
            color: tile.checked ? Theme.accent : Theme.text
        }
    }
    background: Item {}
}
