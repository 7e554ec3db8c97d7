pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens
import Plumvale.Community

// "Inspiration": how other people coloured the picture or design being worked on.
ScreenElement {
    id: root
    objectName: "inspirationPage"
    elementName: "Inspiration"
    modal: true
    category: "Menu"
    transition: ScreenElement.Fade
    duration: 0.2
    property alias ui: ui
    onShowing: ui.MakeAndShowChallenges()
    onHiding: ui.AnimatingOut()

    Rectangle { anchors.fill: parent; color: Theme.background; MouseArea { anchors.fill: parent } }

    VornInspirationUI { id: ui; objectName: "inspirationUI"; loopRect: grid }

    PageHeader {
        id: header
        objectName: "inspirationHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Inspiration"
        onBackPressed: root.hide()
    }
    PvText {
        id: hint
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: Theme.spacing }
        color: Theme.textMuted
        text: "How others coloured this picture"
    }
    GridView {
        id: grid
        objectName: "inspirationGrid"
        anchors { left: parent.left; right: parent.right; top: hint.bottom; bottom: parent.bottom; margins: Theme.spacingSmall }
        readonly property int columns: Theme.columnsFor(width, 0)
        cellWidth: Math.floor(width / columns)
        cellHeight: cellWidth
        reuseItems: true
        clip: true
        onContentYChanged: ui.ScrollViewEndReached()
        onContentHeightChanged: ui.ScrollViewEndReached()
        delegate: ScrollCell {
            width: grid.cellWidth
            height: grid.cellHeight
            InspirationCellUI { id: cellUi; mainImage: tile.image }
            PictureTile {
                id: tile
                objectName: "inspiration_" + cellUi.pictureId
                anchors.fill: parent
                anchors.margins: 4
                loading: cellUi.loading
                hasPicture: cellUi.hasPicture
            }
        }
    }
    PvText {
        anchors.centerIn: grid
        visible: ui.count === 0
        color: Theme.textMuted
        text: "Nobody has coloured this one yet"
    }
    ListBusy { anchors.centerIn: grid; running: ui.loading }
}
