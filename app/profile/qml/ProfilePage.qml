pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Core
import Plumvale.Accounts
import Plumvale.Imports
import Plumvale.Profile

// The user's own page: photo, name and counters over two tabs, the artworks saved on this device
// and the images published to the gallery. Signed out it offers to sign in.
ScreenElement {
    id: page
    property alias controller: profile
    category: "Main"
    transition: ScreenElement.Fade
    duration: 0.2
    anchors.fill: parent
    onShowing: profile.AnimatedIn()
    onShown: profile.currentlyShowingLocalArt ? profile.AllArtworksPressed() : profile.PublishedImagesPressed()

    readonly property int columns: Theme.columnsFor(width, 0)
    readonly property real cellSize: Math.floor((width - Theme.spacingSmall) / columns)

    component Counter: Column {
        property alias label: number
        property alias valueName: number.objectName
        property string caption
        PvTitle {
            id: number
            anchors.horizontalCenter: parent.horizontalCenter
            text: "0"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: parent.caption
            font.family: Theme.textFont
            font.pixelSize: Theme.captionSize
            color: Theme.textMuted
        }
    }

    component TabLabel: T.TabButton {
        id: tab
        property string caption
        property bool current
        // The profile says which tab is current; a press only tells it.
        checkable: false
        background: null
        height: Theme.touchTarget
        Accessible.name: caption
        Accessible.checkable: true
        Accessible.checked: current
        PvFocusRing { radius: 12 }
        contentItem: Text {
            text: tab.caption
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.textFont
            font.pixelSize: Theme.bodySize
            font.weight: tab.current ? Font.DemiBold : Font.Normal
            color: tab.current ? Theme.accent : Theme.textMuted
        }
    }

    PvCard {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spacingSmall }
        height: headerColumn.implicitHeight + 2 * padding
        padding: Theme.spacing
        Column {
            id: headerColumn
            width: header.width - 2 * header.padding
            spacing: Theme.spacing
            Item {
                width: parent.width
                height: 72
                Rectangle {
                    id: photoFrame
                    width: 72; height: 72; radius: 36
                    color: Theme.accentSoft
                    clip: true
                    PvIcon {
                        id: dummyPhoto
                        objectName: "dummyProfileImage"
                        anchors.centerIn: parent
                        name: "person"
                        size: 44
                        color: Theme.accent
                    }
                    // Inside the round frame: the picture is drawn square, so it keeps to the circle's inner square.
                    SpriteImage {
                        id: photo
                        objectName: "profileImage"
                        anchors.fill: parent
                        anchors.margins: parent.width * 0.15
                        preserveAspect: true
                    }
                    Rectangle {
                        id: photoLoading
                        anchors.fill: parent
                        radius: 36
                        color: Theme.accentSoft
                        visible: false
                    }
                    T.BusyIndicator {
                        id: photoLoader
                        anchors.centerIn: parent
                        width: 32; height: 32
                        visible: false
                        running: visible
                    }
                }
                Column {
                    anchors { left: photoFrame.right; leftMargin: Theme.spacing; right: settingsButton.left; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    PvTitle {
                        id: nameText
                        objectName: "profileUsername"
                        width: parent.width
                        elide: Text.ElideRight
                        visible: text !== ""
                    }
                    PvText {
                        width: parent.width
                        visible: nameText.text === ""
                        color: Theme.textMuted
                        text: "Sign in to share your artworks and follow others."
                    }
                }
                PvIconButton {
                    id: settingsButton
                    objectName: "profileSettings"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconName: "settings"
                    iconColor: Theme.textMuted
                    onClicked: profile.SettingsButtonPressed()
                }
            }
            Row {
                id: counters
                width: parent.width
                Counter { width: counters.width / 4; valueName: "profileLikes"; caption: "Likes"; id: likesCounter }
                Counter { width: counters.width / 4; valueName: "profilePublished"; caption: "Published"; id: publishedCounter }
                Counter { width: counters.width / 4; valueName: "profileFollowing"; caption: "Following"; id: followingCounter }
                Counter { width: counters.width / 4; valueName: "profileFollowers"; caption: "Followers"; id: followersCounter }
            }
            PvButton {
                objectName: "profileSignIn"
                width: parent.width
                visible: nameText.text === ""
                iconName: "account_circle"
                text: "Sign in"
                onClicked: profile.SignInPressed()
                HideButtonIfSignedIn {}
            }
        }
    }

    Item {
        id: tabs
        anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: Theme.spacingSmall }
        height: Theme.touchTarget
        // The mark slides between the tabs; a new width puts it straight under the current one.
        onWidthChanged: checkMark.x = profile.currentlyShowingLocalArt ? 0 : width / 2
        Row {
            anchors.fill: parent
            TabLabel {
                width: tabs.width / 2
                objectName: "profileAllArtworks"
                caption: "My artworks"
                current: profile.currentlyShowingLocalArt
                onClicked: profile.AllArtworksPressed()
            }
            TabLabel {
                width: tabs.width / 2
                objectName: "profilePublishedTab"
                caption: "Published"
                current: !profile.currentlyShowingLocalArt
                onClicked: profile.PublishedImagesPressed()
            }
        }
        Rectangle {
            id: checkMark
            anchors.bottom: parent.bottom
            width: tabs.width / 2
            height: 3
            radius: 1.5
            color: Theme.accent
            VornCheckMarkMover { id: mover; labelRect: checkMark }
        }
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.divider; z: -1 }
    }

    GridView {
        id: savedGrid
        objectName: "savedArtworks"
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom; leftMargin: Theme.spacingSmall / 2; topMargin: Theme.spacingSmall }
        visible: profile.currentlyShowingLocalArt
        clip: true
        reuseItems: true
        cellWidth: page.cellSize
        cellHeight: page.cellSize
        boundsBehavior: Flickable.StopAtBounds
        // The last row scrolls clear of the Import button.
        bottomMargin: importButton.height + 2 * Theme.spacing
        delegate: SavedArtworkCell { cellSize: page.cellSize }
    }

    GridView {
        id: publishedGrid
        objectName: "publishedImages"
        anchors.fill: savedGrid
        visible: !profile.currentlyShowingLocalArt
        clip: true
        reuseItems: true
        cellWidth: page.cellSize
        cellHeight: page.cellSize
        boundsBehavior: Flickable.StopAtBounds
        delegate: PublishedImageCell { cellSize: page.cellSize }
        onContentYChanged: profile.ScrollViewEndReached()
    }

    Column {
        anchors.centerIn: savedGrid
        width: savedGrid.width - 2 * Theme.spacingLarge
        spacing: Theme.spacingSmall
        visible: profile.currentlyShowingLocalArt ? profile.savedCount === 0 : profile.publishedCount === 0
        PvIcon { anchors.horizontalCenter: parent.horizontalCenter; name: profile.currentlyShowingLocalArt ? "palette" : "photo_library"; size: 44; color: Theme.divider }
        PvText {
            objectName: "profileEmpty"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textMuted
            text: profile.currentlyShowingLocalArt ? "Pictures you colour are kept here." : "Artworks you publish show here."
        }
    }

    PvButton {
        id: importButton
        objectName: "profileImport"
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.spacing }
        visible: profile.currentlyShowingLocalArt
        enabled: !ImportPicker.busy
        iconName: "add_photo_alternate"
        text: "Import"
        accessibleName: "Import a picture of your own"
        onClicked: ImportPicker.Pick()
    }

    VornProfileManagerUI {
        id: profile
        objectName: "profileManager"
        rect: savedGrid
        publishedRect: publishedGrid
        username: nameText
        profileImage: photo
        dummyProfileImage: dummyPhoto
        loadingImage: photoLoading
        loader: photoLoader
        likes: likesCounter.label
        published: publishedCounter.label
        following: followingCounter.label
        followers: followersCounter.label
        markMover: mover
    }
}
