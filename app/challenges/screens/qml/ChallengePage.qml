pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens
import Plumvale.Community

// "EnterChallengeUI": one challenge's level, time left and entries, trending or recent first,
// and the way in to colour one of its designs.
ScreenElement {
    id: root
    objectName: "challengePage"
    elementName: "EnterChallengeUI"
    modal: true
    category: "Menu"
    transition: ScreenElement.Fade
    duration: 0.2
    property alias ui: ui
    onShowing: { ui.InitWithChallenge(); ui.TrendingButtonPressed() }
    onHiding: ui.AnimatingOut()

    Rectangle { anchors.fill: parent; color: Theme.background; MouseArea { anchors.fill: parent } }

    VornEnterChallengeUI { id: ui; objectName: "enterChallengeUI"; loopRect: grid }

    PageHeader {
        id: header
        objectName: "challengePageHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: ui.challengeName
        onBackPressed: ui.BackButtonPressed()
    }
    Column {
        id: facts
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: Theme.spacing }
        spacing: Theme.spacingSmall
        Row {
            spacing: Theme.spacing
            Row {
                spacing: 4
                PvIcon { name: "star"; size: 20; color: Theme.accent }
                PvText { objectName: "challengeLevel"; text: ui.difficultyLevel; textFormat: Text.PlainText }
            }
            Row {
                spacing: 4
                PvIcon { name: "schedule"; size: 20; color: Theme.accent }
                PvText { objectName: "challengeTimeLeft"; text: ui.timeLeft; textFormat: Text.PlainText }
            }
            Row {
                spacing: 4
                visible: ui.totalSubmissions !== ""
                PvIcon { name: "photo_library"; size: 20; color: Theme.accent }
                PvText { objectName: "challengeEntries"; text: ui.totalSubmissions + " entries"; textFormat: Text.PlainText }
            }
        }
        Item {
            width: parent.width
            height: 48
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacingSmall
                PvChip {
                    objectName: "entriesTrending"
                    text: "Trending"
                    checked: ui.trending
                    onClicked: { checked = Qt.binding(() => ui.trending); ui.TrendingButtonPressed() }
                }
                PvChip {
                    objectName: "entriesRecent"
                    text: "Recent"
                    checked: !ui.trending
                    onClicked: { checked = Qt.binding(() => !ui.trending); ui.RecentButtonPressed() }
                }
            }
            PvButton {
                objectName: "pickDesign"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: ui.running
                iconName: "brush"
                text: "Take part"
                onClicked: UIScreenManager.show("PickYourDesign", "Menu")
            }
        }
    }

    GridView {
        id: grid
        objectName: "entryGrid"
        anchors { left: parent.left; right: parent.right; top: facts.bottom; bottom: parent.bottom; margins: Theme.spacingSmall }
        readonly property int columns: Theme.columnsFor(width, 0)
        cellWidth: Math.floor(width / columns)
        cellHeight: cellWidth
        reuseItems: true
        clip: true
        onContentYChanged: ui.ScrollViewEndReached()
        onContentHeightChanged: ui.ScrollViewEndReached()
        delegate: ScrollCell {
            id: entry
            width: grid.cellWidth
            height: grid.cellHeight
            VornEnterChallengeUICell { id: cellUi; mainImage: tile.image }
            PictureTile {
                id: tile
                objectName: "entry_" + cellUi.pictureId
                anchors.fill: parent
                anchors.margins: 4
                loading: cellUi.loading
                hasPicture: cellUi.hasPicture
                MouseArea { anchors.fill: parent; onClicked: cellUi.OnClick(); Accessible.role: Accessible.Button; Accessible.name: "Entry " + cellUi.pictureId }
            }
        }
    }
    PvText {
        anchors.centerIn: grid
        visible: ui.count === 0
        color: Theme.textMuted
        text: "No entries yet"
    }
    ListBusy { anchors.centerIn: grid; running: ui.loading }
}
