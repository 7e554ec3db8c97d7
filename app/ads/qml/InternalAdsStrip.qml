pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Ads

// The main menu's strip of house adverts: the banners in a row that scrolls by itself. It takes
// no room until there are banners to show.
Item {
    id: root
    readonly property alias ads: adsUi
    readonly property bool filled: adsUi.totalBannerCount > 0
    // Folded rather than hidden: the strip's component must stay active to fill it.
    implicitHeight: filled ? 104 : 0
    clip: true

    Flickable {
        id: view
        objectName: "houseAdStrip"
        anchors { fill: parent; topMargin: Theme.spacingSmall; bottomMargin: Theme.spacingSmall }
        contentWidth: banners.width + 2 * Theme.spacing
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: adsUi.BannerTouched()
        Row {
            id: banners
            objectName: "houseAdBanners"
            x: Theme.spacing
            height: view.height
            spacing: Theme.spacingSmall
        }
    }

    VornInternalAdsUI {
        id: adsUi
        objectName: "internalAdsUI"
        rect: view
        cellParent: banners
        cellTemplate: Component {
            InternalAdsCell { onPressed: adsUi.BannerTouched() }
        }
    }
}
