import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Ads

// One house advert: its banner on a rounded card, as wide as the picture's shape asks at the
// strip's height; hidden until the picture has arrived.
T.AbstractButton {
    id: cell
    objectName: "houseAd"
    readonly property alias ad: ad
    height: parent ? parent.height : 88
    visible: ad.fetched
    scale: down ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }
    onClicked: ad.ImagePressed()
    Accessible.name: "Advert"
    PvFocusRing { radius: Theme.cardRadius + gap }

    background: PvCard { padding: 0 }
    SpriteImage {
        id: picture
        anchors.fill: parent
        preserveAspect: true
    }

    VornInternalAdsCell {
        id: ad
        image: picture
        rectTransform: cell
    }
}
