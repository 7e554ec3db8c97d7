import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Profile

// The preview of a saved artwork ("Preview"): the artwork on a card over the dimmed menu, with
// "Colour it" to go on colouring it and a way to delete it.
ScreenElement {
    id: root
    objectName: "preview"
    elementName: "Preview"
    modal: true
    category: "Menu"
    anchors.fill: parent
    scaleTarget: card
    z: 700
    onShowing: preview.InitCell()
    // The banner advert stays over the bottom of the screen: the card keeps above it.
    readonly property real bannerSpace: height > 720 ? 90 : 50

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent; onClicked: root.hide() }
    }
    PvCard {
        id: card
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -root.bannerSpace / 2
        width: Math.min(root.width - 2 * Theme.spacingLarge, 460, root.height - root.bannerSpace - 200)
        height: column.implicitHeight + 2 * padding
        padding: Theme.spacing
        MouseArea { anchors.fill: parent }
        Column {
            id: column
            width: card.width - 2 * card.padding
            spacing: Theme.spacing
            Item {
                width: parent.width
                height: Theme.touchTarget
                PvTitle {
                    anchors { left: parent.left; leftMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter }
                    visible: author.text === ""
                    text: "Your artwork"
                }
                PvText {
                    id: author
                    objectName: "previewUsername"
                    anchors { left: parent.left; leftMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter; right: close.left }
                    color: Theme.textMuted
                    elide: Text.ElideRight
                }
                PvIconButton {
                    id: close
                    objectName: "previewClose"
                    anchors.right: parent.right
                    iconName: "close"
                    onClicked: root.hide()
                }
            }
            Rectangle {
                width: parent.width
                height: width
                radius: Theme.cardRadius - 4
                color: Theme.background
                SpriteImage {
                    id: artwork
                    objectName: "previewImage"
                    anchors.fill: parent
                    anchors.margins: 4
                    preserveAspect: true
                }
            }
            Row {
                width: parent.width
                spacing: Theme.spacingSmall
                PvButton {
                    objectName: "previewDelete"
                    width: (parent.width - parent.spacing) * 0.4
                    primary: false
                    destructive: true
                    iconName: "delete"
                    text: "Delete"
                    onClicked: preview.DeletePressed()
                }
                PvButton {
                    objectName: "previewColorIt"
                    width: (parent.width - parent.spacing) * 0.6
                    iconName: "brush"
                    text: "Colour it"
                    onClicked: preview.ColorItPressed()
                }
            }
        }
    }

    VornPreviewCell {
        id: preview
        objectName: "previewCell"
        mainImage: artwork
        usernameText: author
    }
}
