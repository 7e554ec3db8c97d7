pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens

// "VotingScreen": the entry's large preview on a card over the dimmed screen, a slider and Done.
ScreenElement {
    id: root
    objectName: "votePopup"
    elementName: "VotingScreen"
    modal: true
    category: "Menu"
    scaleTarget: card
    property alias ui: ui
    onShowing: ui.GetAndSetImage()

    VornVoteScreenUI { id: ui; objectName: "voteUI"; mainImage: preview; slider: slider }

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent; onClicked: root.hide() }
    }
    PvCard {
        id: card
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Theme.spacingLarge, 440)
        height: column.implicitHeight + 2 * padding
        padding: Theme.spacingLarge
        MouseArea { anchors.fill: parent }
        Column {
            id: column
            width: card.width - 2 * card.padding
            spacing: Theme.spacing
            PvTitle { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Rate this entry" }
            Item {
                width: parent.width
                height: Math.min(width, root.height * 0.45)
                SpriteImage { id: preview; anchors.fill: parent; preserveAspect: true }
                PvIcon { anchors.centerIn: parent; visible: !ui.hasPicture; name: "image"; size: 56; color: Theme.divider }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2
                Repeater {
                    model: 5
                    PvIcon {
                        required property int index
                        name: "star"
                        size: 30
                        color: index < Math.ceil(slider.value * 5 - 1e-9) ? Theme.accent : Theme.divider
                    }
                }
            }
            PvSlider {
                id: slider
                objectName: "voteSlider"
                accessibleName: "Your rating"
                width: parent.width
                from: 0
                to: 1
                stepSize: 0.2
            }
            PvButton {
                objectName: "voteDone"
                width: parent.width
                iconName: "done"
                text: "Done"
                onClicked: if (ui.DoneButtonPressed()) root.hide()
            }
        }
    }
}
