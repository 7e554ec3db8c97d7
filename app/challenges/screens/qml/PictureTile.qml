import QtQuick
import Plumvale.Engine.Ui

// A rounded card showing one picture, with a pulsing mark while it loads and a plain image mark
// when it could not be had.
PvCard {
    id: tile
    property alias image: picture
    property bool loading: false
    property bool hasPicture: false
    padding: 6

    SpriteImage {
        id: picture
        anchors.fill: parent
        preserveAspect: true
    }
    Item {
        id: mark
        anchors.fill: parent
        visible: !tile.hasPicture
        Rectangle { anchors.fill: parent; radius: Theme.cardRadius - 4; color: Theme.background }
        PvIcon {
            anchors.centerIn: parent
            name: "image"
            size: Math.min(44, tile.width / 3)
            color: Theme.divider
        }
        SequentialAnimation on opacity {
            running: tile.loading && mark.visible
            loops: Animation.Infinite
            NumberAnimation { to: 0.45; duration: 700; easing.type: Easing.InOutQuad }
            NumberAnimation { to: 1; duration: 700; easing.type: Easing.InOutQuad }
        }
    }
}
