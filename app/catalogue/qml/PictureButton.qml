import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Catalogue

// One picture of a row: a rounded card with the thumbnail, a pulsing mark until it has loaded,
// the "new" badge, and a palette mark on pictures the user has already coloured.
T.AbstractButton {
    id: root
    property alias chooser: chooser
    readonly property real cellSize: parent ? Math.floor((parent.width - 2 * Theme.spacingSmall) / 3) : 150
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
        padding: 6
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
                radius: Theme.cardRadius - 4
                color: Theme.background
            }
            PvIcon {
                anchors.centerIn: parent
                name: "image"
                size: Math.min(44, root.cellSize / 3)
                color: Theme.divider
            }
            SequentialAnimation on opacity {
                running: loadingMark.visible && root.visible
                loops: Animation.Infinite
                NumberAnimation { to: 0.45; duration: 700; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 1; duration: 700; easing.type: Easing.InOutQuad }
            }
        }
    }

    Rectangle {
        id: badge
        objectName: "newBadge"
        visible: false
        x: 10; y: 10
        width: badgeText.implicitWidth + 14
        height: 20
        radius: 10
        color: Theme.accent
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: "NEW"
            color: Theme.onAccent
            font.family: Theme.textFont
            font.pixelSize: 11
            font.bold: true
            font.letterSpacing: 0.6
        }
    }

    Rectangle {
        visible: chooser.coloured
        anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
        width: 26; height: 26; radius: 13
        color: Theme.surface
        border.color: Theme.accentSoft
        PvIcon { anchors.centerIn: parent; name: "palette"; size: 16; color: Theme.accent }
    }

    ImageChooseButton {
        id: chooser
        outline: thumb
        loading: loadingMark
        newImage: badge
    }
}
