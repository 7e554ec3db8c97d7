import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Community

// One featured artist: the artist's round picture and name; a tap opens the artist's wall.
T.AbstractButton {
    id: root
    // The grid it sits in says how many share its width.
    readonly property Grid grid: parent as Grid
    readonly property real cellSize: grid ? Math.floor((grid.width - (grid.columns - 1) * grid.spacing) / grid.columns)
                                          : 150 * Theme.unit
    objectName: "featured_" + cell.userId
    width: cellSize
    height: cellSize + 36
    visible: false
    scale: down ? 0.96 : 1
    onClicked: cell.Clicked()
    Accessible.name: username.text
    PvFocusRing { radius: Theme.cardRadius + gap }

    PvCard {
        anchors.fill: parent
        padding: 10
        Item {
            width: root.width - 20
            height: root.height - 20
            Rectangle {
                id: placeholder
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, parent.height - 30)
                height: width
                radius: width / 2
                color: Theme.accentSoft
                PvIcon { anchors.centerIn: parent; name: "person"; size: placeholder.width / 2; color: Theme.accent }
            }
            SpriteImage { id: img; anchors.fill: placeholder; preserveAspect: true }
            PvIcon {
                id: loadingImage
                anchors.centerIn: placeholder
                name: "refresh"
                color: Theme.textMuted
            }
            Text {
                id: username
                objectName: "featuredName"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.textFont
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                color: Theme.text
            }
        }
    }

    FeaturedUserCellUI {
        id: cell
        username: username
        img: img
        loadingImage: loadingImage
    }
}
