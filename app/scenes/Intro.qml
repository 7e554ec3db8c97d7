import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Ads
import Plumvale.Core

Rectangle {
    color: Theme.background

    IntroSceneHandler { objectName: "introSceneHandler"; versionCheck: versionCheck }
    AppVersionManager { id: versionCheck; objectName: "appVersionManager" }
    SystemEventCannon {}
    VornAdsManager {
        bannerID: AppCore.bannerAdUnitId
        interstitialID: AppCore.interstitialAdUnitId
        testDeviceId: AppCore.testDeviceId
    }
    VornInternalAdsManager {}

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 128; height: 128; radius: 64
            color: Theme.accent
            PvIcon {
                anchors.centerIn: parent
                name: "palette"
                size: 72
                color: Theme.onAccent
            }
        }
        PvTitle {
            objectName: "productName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppCore.productName
            font.pixelSize: 40
            color: Theme.text
        }
        PvText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Colour something lovely"
            color: Theme.textMuted
        }
    }

}
