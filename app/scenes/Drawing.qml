import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Ads
import Plumvale.Artworks
import Plumvale.Core
import Plumvale.Media
import Plumvale.Coloring
import Plumvale.Challenges.Screens

// The colouring scene: the page being coloured with its palettes and tools.
Rectangle {
    color: Theme.background

    GameManager {}
    VornGameManager {}
    SystemEventCannon {}
    AnalyticsManager {}
    VornMusicManager {}
    VornTutorialManager {}
    VornImagesManager {}
    VornAdsManager {
        bannerID: AppCore.bannerAdUnitId
        interstitialID: AppCore.interstitialAdUnitId
        testDeviceId: AppCore.testDeviceId
    }
    TapToColorManager {}

    DrawingScreen { id: drawing; objectName: "drawingScreen"; anchors.fill: parent }
    ColoringShortcuts {}
    InspirationButton { barWidth: drawing.sideWidth }

}
