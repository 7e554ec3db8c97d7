pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens

// "VotingList": the entries of a running challenge with their votes, most trending first; a tap
// opens the vote popup.
ScreenElement {
    id: root
    objectName: "votingList"
    elementName: "VotingList"
    modal: true
    category: "Menu"
    transition: ScreenElement.Fade
    duration: 0.2
    property alias ui: ui
    onShowing: ui.MakeAndShowImages()
    onHiding: ui.AnimatingOut()

    Rectangle { anchors.fill: parent; color: Theme.background; MouseArea { anchors.fill: parent } }

    VornVotingScreenImagesUI { id: ui; objectName: "votingUI"; loopRect: grid }

    PageHeader {
        id: header
        objectName: "votingHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: ui.title
        onBackPressed: root.hide()
    }
    PvText {
        id: hint
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: Theme.spacing }
        color: Theme.textMuted
        text: "Tap an entry to rate it."
    }
    GridView {
        id: grid
        objectName: "votingGrid"
        anchors { left: parent.left; right: parent.right; top: hint.bottom; bottom: parent.bottom; margins: Theme.spacingSmall }
        readonly property int columns: Math.max(2, Math.floor(width / (220 * Theme.unit)))
        cellWidth: Math.floor(width / columns)
        cellHeight: cellWidth + 36
        reuseItems: true
        clip: true
        onContentYChanged: ui.ScrollViewEndReached()
        onContentHeightChanged: ui.ScrollViewEndReached()
        delegate: ScrollCell {
            id: entry
            width: grid.cellWidth
            height: grid.cellHeight
            VornVotingScreenCellUI { id: cellUi; mainImage: tile.image }
            PictureTile {
                id: tile
                objectName: "voteEntry_" + cellUi.pictureId
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
                height: width
                loading: cellUi.loading
                hasPicture: cellUi.hasPicture
                MouseArea { anchors.fill: parent; onClicked: cellUi.Clicked(); Accessible.role: Accessible.Button; Accessible.name: "Entry " + cellUi.pictureId }
            }
            Row {
                anchors { horizontalCenter: parent.horizontalCenter; top: tile.bottom; topMargin: 4 }
                spacing: 4
                PvIcon { name: "how_to_vote"; size: 18; color: Theme.accent }
                PvText {
                    objectName: "voteCount_" + cellUi.pictureId
                    text: cellUi.votesText + (cellUi.votesText === "1" ? " vote" : " votes")
                    color: Theme.textMuted
                    font.pixelSize: Theme.captionSize
                }
            }
        }
    }
    PvText {
        anchors.centerIn: grid
        visible: ui.count === 0
        color: Theme.textMuted
        text: "No entries to rate yet"
    }
}
