import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Community

// The options of an artwork: a sheet at the bottom over a dimmed menu, with share, save to the
// photo gallery and colour the same picture; a tap beside it closes it.
ScreenElement {
    id: sheet
    objectName: "threeDots"
    elementName: "ThreeDots"
    modal: true
    category: "Menu"
    anchors.fill: parent
    transition: ScreenElement.Fade
    z: 60

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent; onClicked: sheet.hide() }
    }

    component Option: PvButton {
        width: parent.width
        primary: false
    }

    PvCard {
        id: card
        // Above the banner advert: 50 pixels tall on phones, 90 on taller screens.
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        anchors.bottomMargin: (sheet.height > 720 ? 90 : 50) + Theme.spacing
        width: Math.min(parent.width - 2 * Theme.spacing, 420)
        MouseArea { anchors.fill: parent }
        Column {
            width: card.width - 2 * card.padding
            spacing: Theme.spacingSmall
            PvTitle { text: "Artwork"; width: parent.width }
            Option { objectName: "threeDotsShare"; iconName: "share"; text: "Share"; onClicked: menu.ShareImagePressed() }
            Option {
                objectName: "threeDotsSave"; iconName: "download"; text: "Save to photos"
                onClicked: menu.SaveImageToGalleryPressed()
            }
            Option {
                objectName: "threeDotsColour"; iconName: "palette"; text: "Colour it"; primary: true
                onClicked: menu.ColourItPressed()
            }
            Option { objectName: "threeDotsCancel"; text: "Cancel"; onClicked: sheet.hide() }
        }
    }

    VornThreeDotsMenu {
        id: menu
        onDone: sheet.hide()
    }
}
