import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Sharing

// The finish popup ("EndPanel" of "Sharing"): publish, share, save to the photo gallery, edit
// the look again, colour on, start afresh or go home.
ScreenElement {
    id: root
    objectName: "endPanel"
    elementName: "EndPanel"
    category: "Sharing"
    transition: ScreenElement.Fade
    required property VornGameEndPopUI popup
    // The height that shows all of the popup; on a short screen it scrolls inside what it gets.
    readonly property real neededHeight: actionsColumn.implicitHeight + 2 * card.padding + 2 * Theme.spacing

    // The editing strips under the panel take no taps while it is up.
    MouseArea { anchors.fill: parent }

    PvCard {
        id: card
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.spacing }
        width: Math.min(parent.width - 2 * Theme.spacing, Theme.readableWidth)
        height: Math.min(parent.height - 2 * Theme.spacing, actionsColumn.implicitHeight + 2 * padding)
        padding: Theme.spacing

        Flickable {
            width: card.width - 2 * card.padding
            height: card.height - 2 * card.padding
            contentHeight: actionsColumn.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: actionsColumn
                width: card.width - 2 * card.padding
                spacing: Theme.spacing

                PvTitle {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Your artwork is ready"
                }
                PvButton {
                    objectName: "publishButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 320 * Theme.unit)
                    iconName: "cloud_upload"
                    text: "Publish"
                    enabled: !root.popup.publishing
                    onClicked: root.popup.PublishButtonPressed()
                }
                Flow {
                    id: actions
                    anchors.horizontalCenter: parent.horizontalCenter
                    // All six in a row where they fit, else two rows of three.
                    readonly property real tile: 72 * Theme.unit
                    readonly property int perRow: parent.width >= 6 * tile + 5 * spacing ? 6 : 3
                    width: perRow * tile + (perRow - 1) * spacing
                    spacing: Theme.spacingSmall
                    EffectTile { objectName: "shareButton"; checkable: false; text: "Share"; iconName: "share"; onClicked: root.popup.ShareImagePressed() }
                    EffectTile { objectName: "saveToGalleryButton"; checkable: false; text: "Save"; iconName: "download"; onClicked: root.popup.SaveImageToGalleryPressed() }
                    EffectTile { objectName: "editArtworkButton"; checkable: false; text: "Edit"; iconName: "photo_filter"; onClicked: root.hide() }
                    EffectTile { objectName: "continueButton"; checkable: false; text: "Colour on"; iconName: "brush"; onClicked: root.popup.ContinueButtonPressed() }
                    EffectTile { objectName: "restartButton"; checkable: false; text: "Restart"; iconName: "restart_alt"; onClicked: root.popup.ResetButtonPressed() }
                    EffectTile { objectName: "endHomeButton"; checkable: false; text: "Home"; iconName: "home"; onClicked: root.popup.CancelButtonPressed() }
                }
            }
        }
    }
}
