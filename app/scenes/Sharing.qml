import QtQuick
import Plumvale.Ui
import Plumvale.App

Rectangle {
    color: Theme.background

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

    PvText { anchors.centerIn: parent; text: "Sharing"; color: Theme.textMuted }

}
