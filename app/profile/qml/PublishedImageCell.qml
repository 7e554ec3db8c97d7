import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Profile

// One published image of the profile's grid: a rounded card with its preview; a tap opens it on the wall.
ScrollCell {
    id: root
    required property real cellSize
    width: cellSize
    height: cellSize

    T.AbstractButton {
        objectName: "publishedImage_" + root.index
        anchors.fill: parent
        anchors.margins: Theme.spacingSmall / 2
        onClicked: cell.ImageClicked()
        Accessible.name: "Published artwork " + (root.index + 1)
        PvFocusRing { radius: Theme.cardRadius + gap }
        scale: down ? 0.96 : 1
        background: Item {}
        PvCard {
            anchors.fill: parent
            // Sized by the cell: its own size from what it holds would loop through the fill.
            implicitWidth: 0
            implicitHeight: 0
            padding: 6
            PvIcon {
                anchors.centerIn: parent
                visible: !cell.loaded
                name: "photo_library"
                size: Math.min(44, root.cellSize / 3)
                color: Theme.divider
            }
            SpriteImage {
                id: icon
                objectName: "publishedImageIcon"
                anchors.fill: parent
                preserveAspect: true
            }
        }
    }

    VornProfileImagePublishedCell {
        id: cell
        objectName: "publishedImageCell"
        mainImage: icon
    }
}
