import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Profile

// One saved artwork of the profile's grid: a rounded card with its icon; a tap opens the preview.
ScrollCell {
    id: root
    required property real cellSize
    width: cellSize
    height: cellSize

    T.AbstractButton {
        objectName: "savedArtwork_" + root.index
        anchors.fill: parent
        anchors.margins: Theme.spacingSmall / 2
        onClicked: cell.ImageClicked()
        Accessible.name: "Saved artwork " + (root.index + 1)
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
                name: "palette"
                size: Math.min(44, root.cellSize / 3)
                color: Theme.divider
            }
            SpriteImage {
                id: icon
                objectName: "savedArtworkIcon"
                anchors.fill: parent
                preserveAspect: true
            }
        }
    }

    VornProfileImagesCell {
        id: cell
        objectName: "savedArtworkCell"
        mainImage: icon
    }
}
