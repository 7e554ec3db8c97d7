pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Catalogue
import Plumvale.Community

// The gallery tab: the artworks everyone published, most liked or newest first, in a grid of
// cards (two across on a phone, more as the window grows) that pages as it scrolls. Headings of
// current challenges, when there are any, sit in a strip above.
ScreenElement {
    id: page
    property alias controller: controller
    property alias grid: grid
    category: "Main"
    transition: ScreenElement.Fade
    duration: 0.2
    anchors.fill: parent
    onShowing: {
        controller.PopulateTopChallengeHeadings()
        if (controller.lastSelectedTabIsPopular) controller.PopulateTrendingScroll()
        else controller.PopulateRecentScroll()
    }

    ToggleGroup { id: tabs }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 60
        PvTitle {
            anchors { left: parent.left; leftMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            text: "Community"
        }
        Row {
            anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            spacing: Theme.spacingSmall
            PvChip {
                objectName: "galleryPopularTab"
                text: "Popular"
                group: tabs
                checked: controller.lastSelectedTabIsPopular
                onClicked: controller.PopulateTrendingScroll()
            }
            PvChip {
                objectName: "galleryRecentTab"
                text: "Recent"
                group: tabs
                checked: !controller.lastSelectedTabIsPopular
                onClicked: controller.PopulateRecentScroll()
            }
        }
    }

    Flickable {
        id: headings
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        // Shown once there is more than the one heading of the popular artworks.
        height: headingRow.children.length > 1 ? 52 : 0
        visible: height > 0
        contentWidth: headingRow.width + 2 * Theme.spacing
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: headingRow
            objectName: "galleryHeadings"
            x: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacingSmall
        }
    }

    Rectangle {
        id: rule
        anchors { left: parent.left; right: parent.right; top: headings.bottom }
        height: 1
        color: Theme.divider
    }

    GridView {
        id: grid
        objectName: "galleryList"
        readonly property int columns: Math.max(2, Math.floor(width / (260 * Theme.unit)))
        anchors { left: parent.left; right: parent.right; top: rule.bottom; bottom: parent.bottom }
        anchors.leftMargin: Theme.spacingSmall
        anchors.rightMargin: Theme.spacingSmall
        topMargin: Theme.spacingSmall
        bottomMargin: Theme.spacingSmall
        clip: true
        reuseItems: true
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: Math.floor(width / columns)
        cellHeight: cellWidth + 80
        delegate: ScrollCell {
            width: grid.cellWidth
            height: grid.cellHeight
            SubmittedImageCell {
                anchors.fill: parent
                anchors.margins: 6
            }
        }
        onContentYChanged: controller.ScrollViewEndReached()
    }

    Column {
        anchors.centerIn: grid
        visible: grid.count === 0 && !controller.loading
        spacing: Theme.spacingSmall
        PvIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "photo_library"; size: 44; color: Theme.divider }
        PvText {
            objectName: "galleryEmpty"
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.textMuted
            text: "No artworks to show yet"
        }
    }

    VornGalleryManagerUI {
        id: controller
        rect: headingRow
        loopRect: grid
        tGroup: tabs
        cellTemplate: Component { GalleryChallengeCell {} }
        trendingButtonTemplate: Component {
            PvChip {
                objectName: "trendingHeading"
                // In line with the challenge headings, which are 48 tall.
                y: 4
                text: "Trending"
                onClicked: controller.PopulateTrendingScroll()
            }
        }
    }
    ListBusy { anchors.centerIn: grid; running: controller.loading && grid.count === 0 }
}
