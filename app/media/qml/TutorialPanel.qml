pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Engine.Platform
import Plumvale.Media

// The tutorial screen ("Tutorial"): a card with the video of the page shown over the pages' names,
// page dots under them; swipe or use the arrows to change the page.
ScreenElement {
    id: root
    objectName: "tutorialPanel"
    elementName: "Tutorial"
    modal: true
    category: "Utils"
    anchors.fill: parent
    scaleTarget: card
    z: 70
    // The banner advert under everything: 50 pixels tall on phones, 90 on taller screens.
    readonly property real bannerHeight: height > 720 ? 90 : 50
    onShowing: tutorial.OnAnimatedIn()
    onHiding: tutorial.StopAllVideos()

    VideoPlayer { id: videoPlayer; objectName: "tutorialPlayer"; loop: true }
    VornTutorialUI {
        id: tutorial
        objectName: "tutorialUI"
        loadingImage: spinner
        tutorialVideoPanel: videoPanel
        player: videoPlayer
        renderTexture: videoImage
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent; onClicked: root.hide() }
    }
    PvCard {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -root.bannerHeight / 2
        width: Math.min(parent.width - 2 * Theme.spacing, 560)
        height: column.implicitHeight + 2 * padding
        MouseArea { anchors.fill: parent }
        Column {
            id: column
            width: card.width - 2 * card.padding
            spacing: Theme.spacingSmall
            Item {
                width: parent.width
                height: Theme.touchTarget
                PvIcon { id: headIcon; anchors.verticalCenter: parent.verticalCenter; name: "school"; color: Theme.accent }
                PvTitle {
                    anchors { left: headIcon.right; leftMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter }
                    text: "How to colour"
                }
                PvIconButton {
                    objectName: "tutorialClose"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconName: "close"
                    accessibleName: "Close the tutorial"
                    onClicked: root.hide()
                }
            }
            Item {
                id: stage
                width: parent.width
                // Room for the heading, the name and the dots above the banner.
                height: Math.min(width, root.height - root.bannerHeight - 230)
                // The pages take the swipes; the video lies over them and lets touches through.
                PagedView {
                    id: pages
                    objectName: "tutorialPages"
                    anchors.fill: parent
                    model: tutorial.pageCount
                    onCurrentIndexChanged: if (root.shown && currentIndex !== tutorial.currentPage) tutorial.PageChanged(currentIndex)
                    delegate: Item {
                        required property int index
                        width: pages.width
                        height: pages.height
                    }
                }
                Rectangle {
                    id: videoPanel
                    objectName: "tutorialVideoPanel"
                    anchors.fill: parent
                    radius: Theme.cardRadius
                    color: Theme.background
                    SpriteImage {
                        id: videoImage
                        objectName: "tutorialVideo"
                        anchors.fill: parent
                        anchors.margins: 4
                        preserveAspect: true
                    }
                    PvIcon {
                        id: spinner
                        objectName: "tutorialLoading"
                        anchors.centerIn: parent
                        name: "autorenew"
                        size: 48
                        color: Theme.accent
                        RotationAnimator on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite; running: spinner.visible && root.shown }
                    }
                }
            }
            PvText {
                objectName: "tutorialName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.weight: Font.DemiBold
                text: tutorial.pageCount > 0 ? tutorial.NameOfPage(tutorial.currentPage) : ""
            }
            Item {
                width: parent.width
                height: Theme.touchTarget
                PvIconButton {
                    objectName: "tutorialPrevious"
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    iconName: "chevron_left"
                    accessibleName: "Previous tutorial"
                    enabled: pages.currentIndex > 0
                    onClicked: pages.decrementCurrentIndex()
                }
                PageDots {
                    id: pageDots
                    objectName: "tutorialDots"
                    anchors.centerIn: parent
                    count: tutorial.pageCount
                    current: tutorial.currentPage
                }
                PvIconButton {
                    objectName: "tutorialNext"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconName: "chevron_right"
                    accessibleName: "Next tutorial"
                    enabled: pages.currentIndex < tutorial.pageCount - 1
                    onClicked: pages.incrementCurrentIndex()
                }
            }
        }
    }
}
