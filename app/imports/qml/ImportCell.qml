import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Imports

// A cell of a picture's size that imports a picture of one's own: a plum "add picture" mark over "Import".
T.AbstractButton {
    id: root
    // Sized as the pictures of the grid it sits in.
    readonly property Grid grid: parent as Grid
    readonly property real cellSize: grid ? Math.floor((grid.width - (grid.columns - 1) * grid.spacing) / grid.columns)
                                          : 150 * Theme.unit
    objectName: "importCell"
    width: cellSize
    height: cellSize
    enabled: !ImportPicker.busy
    opacity: enabled ? 1 : 0.6
    scale: down ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }
    text: "Import"
    Accessible.name: "Import a picture of your own"
    onClicked: ImportPicker.Pick()
    PvFocusRing { radius: Theme.cardRadius + gap }

    background: PvCard {
        padding: 6 * Theme.unit
        Rectangle {
            anchors.fill: parent
            radius: Theme.cardRadius - 4 * Theme.unit
            color: Theme.accentSoft
            border.width: 1.5 * Theme.unit
            border.color: Theme.accent
        }
        Column {
            anchors.centerIn: parent
            spacing: Theme.spacingSmall / 2
            PvIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "add_photo_alternate"
                size: Math.min(44 * Theme.unit, root.cellSize / 3)
                color: Theme.accent
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.text
                color: Theme.accentPressed
                font.family: Theme.textFont
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
            }
        }
    }
}
