pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens
import Plumvale.Community

// "Challenge": the challenges in four tabs, each row a card with the challenge's preview, name,
// level and time, and the button its tab calls for.
ScreenElement {
    id: root
    objectName: "challengeList"
    elementName: "Challenge"
    category: "Menu"
    transition: ScreenElement.Fade
    duration: 0.2
    property alias ui: ui
    onShown: {
        ui.AnimatedIn()
        if (ui.count < 0 && !ui.previousReqSent) ui.AllButtonPressed()
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    VornChallengeUI { id: ui; objectName: "challengeUI"; loopRect: list }

    Flickable {
        id: tabs
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 60
        contentWidth: tabRow.width + 2 * Theme.spacing
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: tabRow
            x: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacingSmall
            PvIconButton { objectName: "challengeListBack"; anchors.verticalCenter: parent.verticalCenter; iconName: "arrow_back"; accessibleName: "Back"; onClicked: ui.BackButtonPressed() }
            PvChip { objectName: "challengeTab_all"; text: "All"; checked: ui.tab === 0; onClicked: { checked = Qt.binding(() => ui.tab === 0); ui.AllButtonPressed() } }
            PvChip { objectName: "challengeTab_active"; text: "Active"; checked: ui.tab === 1; onClicked: { checked = Qt.binding(() => ui.tab === 1); ui.ActiveButtonPressed() } }
            PvChip { objectName: "challengeTab_vote"; text: "Vote"; checked: ui.tab === 2; onClicked: { checked = Qt.binding(() => ui.tab === 2); ui.VoteButtonPressed() } }
            PvChip { objectName: "challengeTab_results"; text: "End results"; checked: ui.tab === 3; onClicked: { checked = Qt.binding(() => ui.tab === 3); ui.EndResultsPressed() } }
        }
    }
    Rectangle { id: rule; anchors { left: parent.left; right: parent.right; top: tabs.bottom } height: 1; color: Theme.divider }

    GridView {
        id: list
        objectName: "challengeRows"
        anchors { left: parent.left; right: parent.right; top: rule.bottom; bottom: parent.bottom }
        anchors.leftMargin: Theme.spacingSmall
        anchors.rightMargin: Theme.spacingSmall
        readonly property int columns: Math.max(1, Math.floor(width / (400 * Theme.unit)))
        cellWidth: Math.floor(width / columns)
        cellHeight: Math.round(cellWidth * 0.62) + 132
        reuseItems: true
        clip: true
        topMargin: Theme.spacingSmall
        bottomMargin: Theme.spacingSmall
        onContentYChanged: ui.EndOfScrollReached()
        onContentHeightChanged: ui.EndOfScrollReached()
        delegate: ScrollCell {
            id: cell
            width: list.cellWidth
            height: list.cellHeight
            VornChallengeCellUI { id: row; mainImage: preview.image }
            PvCard {
                anchors.fill: parent
                anchors.margins: Theme.spacingSmall
                padding: 0
                Item {
                    anchors.fill: parent
                    PictureTile {
                        id: preview
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        height: Math.round(cell.width * 0.62)
                        loading: row.loading
                        hasPicture: row.hasPicture
                    }
                    Column {
                        anchors { left: parent.left; right: actions.left; top: preview.bottom; margins: Theme.spacing }
                        spacing: 4
                        PvTitle {
                            objectName: "challengeName_" + row.challengeId
                            width: parent.width
                            text: row.imageText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            wrapMode: Text.NoWrap
                        }
                        Row {
                            spacing: 6
                            PvIcon { name: "star"; size: 18; color: Theme.accent; visible: row.difficulty >= 0 }
                            PvIcon { name: "star"; size: 18; color: Theme.accent; visible: row.difficulty >= 1 }
                            PvIcon { name: "star"; size: 18; color: Theme.accent; visible: row.difficulty >= 2 }
                            PvText { text: row.difficuletLevel; textFormat: Text.PlainText; color: Theme.textMuted; font.pixelSize: Theme.captionSize }
                        }
                        PvText {
                            objectName: "challengeTime_" + row.challengeId
                            width: parent.width
                            text: row.daysLeft
                            font.pixelSize: Theme.captionSize
                            lineHeight: 0.9
                        }
                    }
                    Column {
                        id: actions
                        anchors { right: parent.right; rightMargin: Theme.spacing; top: preview.bottom; topMargin: Theme.spacing }
                        PvButton {
                            objectName: "enterChallenge_" + row.challengeId
                            visible: row.enterChallengeButton
                            iconName: "arrow_forward"
                            text: "Enter"
                            onClicked: { row.EnterChallengeButtonPressed(); UIScreenManager.show("EnterChallengeUI", "Menu") }
                        }
                        PvButton {
                            objectName: "challengeResults_" + row.challengeId
                            visible: row.resultButton
                            primary: false
                            iconName: "emoji_events"
                            text: "Results"
                            onClicked: { row.ResultButtonPressed(); UIScreenManager.show("ResultsScreen", "Menu") }
                        }
                        PvButton {
                            objectName: "challengeVote_" + row.challengeId
                            visible: row.voteButton
                            iconName: "how_to_vote"
                            text: "Vote"
                            onClicked: { row.VoteButtonPressed(); UIScreenManager.show("VotingList", "Menu") }
                        }
                    }
                }
            }
        }
    }
    PvText {
        anchors.centerIn: list
        visible: ui.count === 0
        color: Theme.textMuted
        text: "No challenges to show"
    }
    ListBusy { anchors.centerIn: list; running: ui.loading }
}
