import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Ads
import Plumvale.Artworks
import Plumvale.Core

// The finished artwork: the coloured layer under its line art on a square card, with the way back
// to the colouring screen and home to the menu. Space is left at the bottom for the banner advert.
Rectangle {
    id: scene
    color: Theme.background
    property real bannerSpace: height > 720 ? 90 : 50

    GameManager {}
    VornGameManager {}
    SystemEventCannon {}
    AnalyticsManager {}
    VornImagesManager {}
    VornAdsManager {
        bannerID: AppCore.bannerAdUnitId
        interstitialID: AppCore.interstitialAdUnitId
        testDeviceId: AppCore.testDeviceId
    }

    SharingController {
        id: controller
        bgLayer: colourLayer
        outlineLayer: lineLayer
        panelLayer: panel
    }

    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 60
        PvIconButton {
            objectName: "backDrawingButton"
            anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
            iconName: "arrow_back"
            onClicked: controller.BackDrawing()
        }
        PvTitle { anchors.centerIn: parent; text: "Your artwork" }
        PvIconButton {
            objectName: "homeButton"
            anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
            iconName: "home"
            onClicked: controller.DoneToHome()
        }
    }

    PvCard {
        id: card
        padding: 0
        radius: 6
        anchors { horizontalCenter: parent.horizontalCenter; top: topBar.bottom; topMargin: 12 }
        width: Math.min(scene.width - 32, scene.height - topBar.height - scene.bannerSpace - 120)
        height: width
        Item {
            id: panel
            objectName: "artworkPanel"
            width: card.width
            SpriteImage { id: colourLayer; objectName: "artworkColours"; anchors.fill: parent }
            SpriteImage { id: lineLayer; objectName: "artworkLines"; anchors.fill: parent }
        }
    }

    PvButton {
        objectName: "keepColouringButton"
        anchors { horizontalCenter: parent.horizontalCenter; top: card.bottom; topMargin: 24 }
        iconName: "brush"
        text: "Keep colouring"
        onClicked: controller.BackDrawing()
    }
}
