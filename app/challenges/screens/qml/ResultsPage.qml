pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens
import Plumvale.Community

// "ResultsScreen": an ended challenge's entries by average rating, each with its place, author,
// average and votes.
ScreenElement {
    id: root
    objectName: "resultsPage"
    elementName: "ResultsScreen"
    modal: true
    category: "Menu"
    transition: ScreenElement.Fade
    duration: 0.2
    property alias ui: ui
    onShowing: { ui.InitWithChallenge(); ui.MakeAndShowChallenges() }
    onHiding: ui.AnimatingOut()

    Rectangle { anchors.fill: parent; color: Theme.background; MouseArea { anchors.fill: parent } }

    VornResultsScreenUI { id: ui; objectName: "resultsUI"; loopRect: list }

    PageHeader {
        id: header
        objectName: "resultsHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: ui.title
        onBackPressed: ui.BackButtonPressed()
    }
    ListView {
        id: list
        objectName: "resultsList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: Theme.spacingSmall }
        spacing: Theme.spacingSmall
        reuseItems: true
        clip: true
        onContentYChanged: ui.ScrollViewEndReached()
        onContentHeightChanged: ui.ScrollViewEndReached()
        delegate: ScrollCell {
            id: entry
            width: list.width
            height: 112
            VornResultsScreenCell { id: cellUi; mainImage: tile.image }
            PvCard {
                anchors.fill: parent
                padding: Theme.spacingSmall
                MouseArea { anchors.fill: parent; onClicked: cellUi.Clicked(); Accessible.role: Accessible.Button; Accessible.name: "Result " + (entry.index + 1) }
                Item {
                    anchors.fill: parent
                    Rectangle {
                        id: place
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: 40; height: 40; radius: 20
                        color: entry.index < 3 ? Theme.accent : Theme.accentSoft
                        PvText {
                            anchors.centerIn: parent
                            text: entry.index + 1
                            font.weight: Font.Bold
                            color: entry.index < 3 ? Theme.onAccent : Theme.accent
                        }
                    }
                    PictureTile {
                        id: tile
                        anchors { left: place.right; leftMargin: Theme.spacingSmall; top: parent.top; bottom: parent.bottom }
                        width: height
                        padding: 2
                        loading: cellUi.loading
                        hasPicture: cellUi.hasPicture
                    }
                    Column {
                        anchors { left: tile.right; leftMargin: Theme.spacing; right: score.left; verticalCenter: parent.verticalCenter }
                        PvText {
                            width: parent.width
                            text: cellUi.authorName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            wrapMode: Text.NoWrap
                            font.weight: Font.DemiBold
                        }
                        PvText {
                            objectName: "resultVotes_" + cellUi.pictureId
                            text: cellUi.votesText + (cellUi.votesText === "1" ? " vote" : " votes")
                            color: Theme.textMuted
                            font.pixelSize: Theme.captionSize
                        }
                    }
                    Row {
                        id: score
                        anchors { right: parent.right; rightMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        PvIcon { name: "star"; size: 24; color: Theme.accent }
                        PvTitle { objectName: "resultRating_" + cellUi.pictureId; text: cellUi.ratingText }
                    }
                }
            }
        }
    }
    PvText {
        anchors.centerIn: list
        visible: ui.count === 0
        color: Theme.textMuted
        text: "No entries in this challenge"
    }
    ListBusy { anchors.centerIn: list; running: ui.loading }
}
