import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Core
import Plumvale.Accounts

// The rating prompt ("RateUs") shown after an artwork is finished, until the user chose to rate.
ScreenElement {
    id: root
    objectName: "rateUs"
    elementName: "RateUs"
    modal: true
    category: "Sharing"
    anchors.fill: parent
    scaleTarget: card
    z: 850

    RateUs { id: rateUs; objectName: "rateUsController" }

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent }
    }
    PvCard {
        id: card
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Theme.spacingLarge, 420 * Theme.unit)
        height: Math.min(column.implicitHeight + 2 * padding, root.height - 2 * Theme.spacing)
        padding: Theme.spacingLarge
        // Taller than the window (a phone on its side), the card keeps to it and its content scrolls.
        Flickable {
            width: card.width - 2 * card.padding
            height: card.height - 2 * card.padding
            contentHeight: column.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: column
                width: card.width - 2 * card.padding
                spacing: Theme.spacing
                Item {
                    width: parent.width
                    height: Theme.touchTarget
                    PvIcon { anchors.centerIn: parent; name: "favorite"; size: 48 * Theme.unit; color: Theme.accent }
                    PvIconButton {
                        objectName: "rateUsClose"
                        anchors.right: parent.right
                        iconName: "close"
                        onClicked: rateUs.Close()
                    }
                }
                PvTitle { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Enjoying " + AppCore.productName + "?" }
                PvText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textMuted
                    text: "A rating helps others find the app."
                }
                PvButton {
                    objectName: "loveIt"
                    width: parent.width
                    iconName: "favorite"
                    text: "Love it!"
                    onClicked: { rateUs.loveit(); rateUs.Close() }
                }
                PvButton {
                    objectName: "notReally"
                    width: parent.width
                    primary: false
                    text: "Not really"
                    onClicked: { rateUs.notreally(); rateUs.Close() }
                }
            }
        }
    }
}
