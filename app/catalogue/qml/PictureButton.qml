import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Catalogue

// One picture of a row: a rounded card with the thumbnail, a pulsing mark until it has loaded,
// the "new" badge, and a palette mark on pictures the user has already coloured.
T.AbstractButton {
    id: root
    property alias chooser: chooser
    // The grid it sits in says how many share its width.
    readonly property Grid grid: parent as Grid
    readonly property real cellSize: grid ? Math.floor((grid.width - (grid.columns - 1) * grid.spacing) / grid.columns)
                                          : 150 * Theme.unit
    objectName: "picture_" + chooser.pictureId
    width: cellSize
    height: cellSize
    visible: false
    scale: down ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }
    onClicked: chooser.Clicked()
    // A catalogue picture is named by its number; the badges say the rest.
    Accessible.name: "Picture " + chooser.pictureId
    Accessible.description: (badge.visible ? "new" : "") + (badge.visible && chooser.coloured ? ", " : "")
                            + (chooser.coloured ? "coloured before" : "")
    PvFocusRing { radius: Theme.cardRadius + gap }

    background: PvCard {
        padding: 6 * Theme.unit
        SpriteImage {
            id: thumb
            anchors.fill: parent
            preserveAspect: true
        }
        Item {
            id: loadingMark
            anchors.fill: parent
            Rectangle {
                anchors.fill: parent
                radius: Theme.cardRadius - 4 * Theme.unit
                color: Theme.background
            }
            // Only the mark pulses: the software renderer repaints what changes, and a card's
            // whole face repainted every frame, a dozen cards at once, costs whole frames.
            PvIcon {
                anchors.centerIn: parent
                name: "image"
                size: Math.min(44 * Theme.unit, root.cellSize / 3)
                color: Theme.divider
                SequentialAnimation on opacity {
                    running: loadingMark.visible && root.visible
                    loops: Animation.Infinite
                    NumberAnimation { to: 0.45; duration: 700; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 1; duration: 700; easing.type: Easing.InOutQuad }
                }
            }
        }
    }

    Rectangle {
        id: badge
        objectName: "newBadge"
        visible: false
        x: 10 * Theme.unit; y: 10 * Theme.unit
        width: badgeText.implicitWidth + 14 * Theme.unit
        height: 20 * Theme.unit
        radius: height / 2
        color: Theme.accent
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: "NEW"
            color: Theme.onAccent
            font.family: Theme.textFont
            font.pixelSize: Math.round(11 * Theme.unit)
            font.bold: true
            font.letterSpacing: 0.6 * Theme.unit
        }
    }

    Rectangle {
        visible: chooser.coloured
        anchors { right: parent.right; bottom: parent.bottom; margins: 10 * Theme.unit }
        width: 26 * Theme.unit; height: width; radius: width / 2
        color: Theme.surface
        border.color: Theme.accentSoft
        PvIcon { anchors.centerIn: parent; name: "palette"; size: 16 * Theme.unit; color: Theme.accent }
    }

    ImageChooseButton {
        id: chooser
        outline: thumb
        loading: loadingMark
        newImage: badge
    }
}
