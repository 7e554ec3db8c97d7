import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Accounts
import Plumvale.Ads
import Plumvale.Artworks
import Plumvale.Catalogue
import Plumvale.Challenges
import Plumvale.Challenges.Screens
import Plumvale.Community
import Plumvale.Core
import Plumvale.Media
import Plumvale.Profile

// The main menu: the library (category tabs over rows of picture thumbnails, with the new and
// popular rows), the gallery, the user's own work and the challenges behind the four main tabs.
Rectangle {
    id: menu
    color: Theme.background

    GameManager { objectName: "gameManager" }
    VornGameManager {}
    SystemEventCannon {}
    AnalyticsManager {}
    VornMusicManager {}
    VornTutorialManager {}
    VornImageCacheManager {}
    VornImagesManager {}
    VornUserManager {}
    VornChallengesManager {}
    VornGalleryManager {}
    VornAdsManager {
        bannerID: AppCore.bannerAdUnitId
        interstitialID: AppCore.interstitialAdUnitId
        testDeviceId: AppCore.testDeviceId
    }
    VornInternalAdsManager {}
    ChangeScene { id: changeScene }

    readonly property var game: AppCore.gameManager

    // A main tab at the bottom: an icon over a caption, plum while its page is open.
    component MainTab: T.TabButton {
        id: mainTab
        property string iconName
        property string caption
        // The menu controller says which tab is open; a press only tells it.
        checkable: false
        background: null
        contentItem: null
        Accessible.name: caption
        PvFocusRing { radius: 12 }
        height: parent.height
        Column {
            anchors.centerIn: parent
            spacing: 2 * Theme.unit
            PvIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: mainTab.iconName
                color: mainTab.checked ? Theme.accent : Theme.textMuted
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, mainTab.width - Theme.spacingSmall)
                elide: Text.ElideRight
                text: mainTab.caption
                font.family: Theme.textFont
                font.pixelSize: Theme.captionSize
                font.weight: mainTab.checked ? Font.DemiBold : Font.Normal
                color: mainTab.checked ? Theme.accent : Theme.textMuted
            }
        }
        Rectangle {
            visible: mainTab.checked
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
            width: 32 * Theme.unit; height: 3 * Theme.unit; radius: height / 2
            color: Theme.accent
        }
    }

    // A tab page that has no content of its own yet.
    component PlaceholderPage: ScreenElement {
        id: placeholder
        property string iconName
        property string heading
        property string line
        category: "Main"
        transition: ScreenElement.Fade
        duration: 0.2
        anchors.fill: parent
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacingLarge, Theme.readableWidth)
            spacing: Theme.spacingSmall
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 88 * Theme.unit; height: width; radius: width / 2
                color: Theme.accentSoft
                PvIcon { anchors.centerIn: parent; name: placeholder.iconName; size: 44 * Theme.unit; color: Theme.accent }
            }
            PvTitle {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: placeholder.heading
            }
            PvText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: Theme.textMuted
                text: placeholder.line
            }
        }
    }

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64 * Theme.unit
        color: Theme.surface
        z: 2
        T.AbstractButton {
            id: freeButton
            objectName: "freeButton"
            anchors { left: parent.left; leftMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            // Never under the menu button: a long product name elides.
            width: Math.min(title.implicitWidth, parent.width - 2 * Theme.spacing - Theme.touchTarget)
            height: parent.height
            onClicked: controller.PressFree()
            Accessible.name: AppCore.productName
            PvFocusRing { radius: 12 }
            PvTitle {
                id: title
                objectName: "productName"
                anchors.verticalCenter: parent.verticalCenter
                width: freeButton.width
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                text: AppCore.productName
                color: Theme.accent
                font.pixelSize: Math.round(28 * Theme.unit)
            }
        }
        PvIconButton {
            objectName: "dropMenuButton"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingSmall
            iconName: "menu"
            accessibleName: "Menu"
            onClicked: dropMenu.shown ? dropMenu.hide() : dropMenu.show()
        }
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: Theme.unit; color: Theme.divider }
    }

    Item {
        id: pages
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: tabBar.top }

        ScreenElement {
            id: libraryPage
            objectName: "libraryPage"
            elementName: "Library"
            category: "Main"
            startShown: true
            transition: ScreenElement.Fade
            duration: 0.2
            anchors.fill: parent
            onShowing: controller.LibraryAnimating(true)
            onHiding: controller.LibraryAnimating(false)

            InternalAdsStrip {
                id: houseAds
                anchors { left: parent.left; right: parent.right; top: parent.top }
            }
            Flickable {
                id: strip
                anchors { left: parent.left; right: parent.right; top: houseAds.bottom }
                height: 60 * Theme.unit
                contentWidth: tabStrip.width + 2 * Theme.spacing
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: tabStrip
                    x: Theme.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacingSmall
                    Row {
                        id: categoryTabs
                        objectName: "categoryTabs"
                        spacing: Theme.spacingSmall
                    }
                    CategoryTab { id: newTab; objectName: "tab_New"; title: "New"; iconName: "star"; visible: false }
                    CategoryTab { id: popularTab; objectName: "tab_Popular"; title: "Popular"; iconName: "favorite"; visible: false }
                    CategoryTab { id: featuredTab; objectName: "tab_Featured"; title: "Artists"; iconName: "person"; visible: false }
                }
            }
            Rectangle {
                id: stripRule
                anchors { left: parent.left; right: parent.right; top: strip.bottom }
                height: Theme.unit
                color: Theme.divider
            }

            Item {
                id: rowsArea
                objectName: "rowsArea"
                anchors { left: parent.left; right: parent.right; top: stripRule.bottom; bottom: parent.bottom }
                // The server gave no answer at the last load; rows shown are the pictures as last seen.
                readonly property bool offline: menu.game !== null && menu.game !== undefined && menu.game.offline
                                                && !menu.game.loadingCategories

                RowPage {
                    id: newRow
                    elementName: "Row New"
                    CustomImageContainer {
                        id: newContainer
                        objectName: "newImageContainer"
                        uiElement: newRow
                        loopRect: newRow.scroll
                        buttonParent: newRow.grid
                        buttonTemplate: Component { PictureButton {} }
                        toggler: newTab.toggler
                        urlToHit: AppCore.newImagesUrl
                    }
                    Connections {
                        target: newRow.scroll
                        function onContentYChanged() { newContainer.ScrollViewEndReached() }
                    }
                }
                RowPage {
                    id: popularRow
                    elementName: "Row Popular"
                    CustomImageContainer {
                        id: popularContainer
                        objectName: "popularImageContainer"
                        uiElement: popularRow
                        loopRect: popularRow.scroll
                        buttonParent: popularRow.grid
                        buttonTemplate: Component { PictureButton {} }
                        toggler: popularTab.toggler
                        urlToHit: AppCore.popularImagesUrl
                    }
                    Connections {
                        target: popularRow.scroll
                        function onContentYChanged() { popularContainer.ScrollViewEndReached() }
                    }
                }
                RowPage {
                    id: featuredRow
                    elementName: "Row Featured"
                    FeaturedUserContainer {
                        id: featuredContainer
                        objectName: "featuredContainer"
                        uiElement: featuredRow
                        loopRect: featuredRow.scroll
                        buttonParent: featuredRow.grid
                        toggler: featuredTab.toggler
                        cellTemplate: Component { FeaturedUserCell {} }
                        urlToHit: AppCore.featuredUsersUrl
                    }
                }

                Column {
                    anchors.centerIn: parent
                    visible: controller.rowCount === 0 && !(menu.game && menu.game.loadingCategories)
                    spacing: Theme.spacingSmall
                    PvText {
                        objectName: "menuStatus"
                        width: Math.min(implicitWidth, rowsArea.width - 2 * Theme.spacing)
                        anchors.horizontalCenter: parent.horizontalCenter
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.textMuted
                        text: "No pictures to show yet"
                    }
                    PvText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, rowsArea.width - 2 * Theme.spacing)
                        horizontalAlignment: Text.AlignHCenter
                        visible: rowsArea.offline
                        color: Theme.textMuted
                        text: "The catalogue could not be reached."
                    }
                    PvButton {
                        objectName: "menuRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: rowsArea.offline
                        primary: false
                        iconName: "refresh"
                        text: "Retry"
                        onClicked: menu.game.InitDatas()
                    }
                }
                // While the category list is on its way (on a first start the server may still be
                // importing the catalogue) the spinner turns; the rows follow as it arrives.
                PvBusyIndicator {
                    id: catalogueBusy
                    objectName: "catalogueBusy"
                    elementName: "CatalogueLoading"
                    category: "Menu"
                    startShown: menu.game !== null && menu.game.loadingCategories
                    message.text: "Loading the catalogue…"
                    Connections {
                        target: menu.game
                        function onLoadingChanged() {
                            if (menu.game.loadingCategories) catalogueBusy.show()
                            else catalogueBusy.hide()
                        }
                    }
                }
                PvCard {
                    objectName: "offlineNote"
                    visible: controller.rowCount > 0 && rowsArea.offline
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.spacing }
                    padding: Theme.spacingSmall
                    Row {
                        spacing: Theme.spacingSmall
                        PvIcon { name: "cloud_off"; size: 20 * Theme.unit; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                        PvText {
                            anchors.verticalCenter: parent.verticalCenter
                            // Room for the icon and the button on a narrow phone; the rest wraps.
                            width: Math.min(implicitWidth, rowsArea.width - 4 * Theme.spacing - offlineRetry.width - 20 * Theme.unit)
                            color: Theme.textMuted
                            text: "Offline: the pictures as last seen"
                        }
                        PvButton {
                            id: offlineRetry
                            objectName: "offlineRetry"
                            primary: false
                            text: "Retry"
                            onClicked: menu.game.InitDatas()
                        }
                    }
                }
            }
        }

        GalleryPage {
            id: galleryPage
            objectName: "galleryPage"
            elementName: "GalleryTab"
        }
        ProfilePage {
            id: myWorkPage
            objectName: "myWorkPage"
            elementName: "MyWorkTab"
        }
        ChallengesPage {
            id: challengesPage
            objectName: "challengesPage"
            elementName: "ChallengesTab"
            anchors.fill: parent
        }
    }

    Loading {
        id: progress
        objectName: "loading"
        bars: [seg0, seg1, seg2, seg3, seg4, seg5, seg6, seg7, seg8, seg9]
    }
    Row {
        id: progressBar
        anchors { bottom: tabBar.top; horizontalCenter: parent.horizontalCenter; bottomMargin: Theme.spacingSmall }
        spacing: 4 * Theme.unit
        visible: progress.target > 0
        Rectangle { id: seg0; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg1; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg2; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg3; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg4; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg5; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg6; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg7; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg8; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
        Rectangle { id: seg9; width: 28 * Theme.unit; height: 6 * Theme.unit; radius: height / 2; color: Theme.accent }
    }

    Rectangle {
        id: tabBar
        // The banner advert sits under the tabs: 50 pixels tall on phones, 90 on taller screens.
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: menu.height > 720 ? 90 : 50 }
        height: 64 * Theme.unit
        color: Theme.surface
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: Theme.unit; color: Theme.divider }
        Row {
            id: tabRow
            // The four share the tab bar's width, up to a comfortable reach each on a wide window.
            readonly property real tabWidth: Math.min(tabBar.width / 4, 168 * Theme.unit)
            anchors.horizontalCenter: parent.horizontalCenter
            height: parent.height
            MainTab {
                id: libraryTab; objectName: "mainTab_0"; iconName: "home"; caption: "Library"; checked: true
                width: tabRow.tabWidth
                onClicked: { libraryPage.show(); controller.HideMainElementsExceptMe(0) }
            }
            MainTab {
                id: galleryTab; objectName: "mainTab_1"; iconName: "photo_library"; caption: "Gallery"
                width: tabRow.tabWidth
                onClicked: { galleryPage.show(); controller.HideMainElementsExceptMe(1) }
            }
            MainTab {
                id: myWorkTab; objectName: "mainTab_2"; iconName: "palette"; caption: "My Work"
                width: tabRow.tabWidth
                onClicked: { myWorkPage.show(); controller.HideMainElementsExceptMe(2) }
            }
            MainTab {
                id: challengesTab; objectName: "mainTab_3"; iconName: "star"; caption: "Challenges"
                width: tabRow.tabWidth
                onClicked: { challengesPage.show(); controller.HideMainElementsExceptMe(3) }
            }
        }
    }

    DropMenu {
        id: dropMenu
        myWorkButton: myWorkTab
        bottomRoom: tabBar.anchors.bottomMargin
    }
    WallScreen {}
    ThreeDotsMenu {}
    ArtworkPreview {}
    AccountSettingsPanel {}

    MenuController {
        id: controller
        objectName: "menuController"
        free: freeButton
        mainElements: [libraryPage, galleryPage, myWorkPage, challengesPage]
        tabbedTabs: [libraryTab, galleryTab, myWorkTab, challengesTab]
        newImageContainer: newContainer
        popularImageContainer: popularContainer
        featuredImageContainer: featuredContainer
        categoryRowTemplate: Component { CategoryRow {} }
        categoryRowParent: rowsArea
        togglerTemplate: Component { CategoryTab {} }
        togglerParent: categoryTabs
        Component.onCompleted: ClickPreviousTab()
    }

}
