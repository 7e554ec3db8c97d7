import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Ads
import Plumvale.Artworks
import Plumvale.Challenges
import Plumvale.Community
import Plumvale.Core
import Plumvale.Sharing

// The finished artwork with its effects, line colours and frames, and the finish popup that
// publishes, shares and saves it.
Rectangle {
    id: scene
    color: Theme.background

    GameManager {}
    VornGameManager {}
    SystemEventCannon {}
    AnalyticsManager {}
    VornImagesManager {}
    VornGalleryManager {}
    VornChallengesManager {}
    VornAdsManager {
        bannerID: AppCore.bannerAdUnitId
        interstitialID: AppCore.interstitialAdUnitId
        testDeviceId: AppCore.testDeviceId
    }

    SharingScreen { objectName: "sharingScreen"; anchors.fill: parent }
}
