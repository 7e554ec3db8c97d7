import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens

// The main menu's Challenges tab: the challenge list, and over it a challenge's page, its
// results, its entries to rate with the vote popup, the design picker and the inspiration screen.
ScreenElement {
    id: root
    category: "Main"
    transition: ScreenElement.Fade
    duration: 0.2
    // Other screens may have filled the challenge service's list meanwhile: the tab reloads.
    onShowing: list.shown ? list.ui.Reload() : list.show()

    ChallengeList { id: list; anchors.fill: parent }
    ChallengePage { anchors.fill: parent }
    ResultsPage { anchors.fill: parent }
    VotingList { anchors.fill: parent }
    DesignPicker { anchors.fill: parent }
    InspirationPage { anchors.fill: parent }
    VotePopup { anchors.fill: parent }
}
