import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Accounts

// The main menu's pull-down panel ("Drop Menu"): a card under the top-right button with the sound
// and music switches, the sign-in entry, the links out and the build line.
ScreenElement {
    id: root
    property Item myWorkButton
    // Room at the bottom of the window something else takes (the banner advert), kept clear.
    property real bottomRoom: 0
    objectName: "dropMenu"
    elementName: "Drop Menu"
    modal: true
    category: "Menu"
    anchors.fill: parent
    transition: ScreenElement.Fade
    z: 50

    VornDropMenuUI {
        id: controller
        objectName: "dropMenuUI"
        soundToggleOffImage: soundRow.offPicture
        musicToggleOffImage: musicRow.offPicture
        soundToggleButton: soundRow.toggle
        musicToggleButton: musicRow.toggle
        myWorkButton: root.myWorkButton
        buildNumber: build
    }

    // Taps beside the card close the menu.
    MouseArea { anchors.fill: parent; onClicked: root.hide() }

    component MenuLink: T.AbstractButton {
        id: link
        property string iconName
        width: parent.width
        implicitHeight: Theme.touchTarget
        Accessible.name: text
        PvFocusRing { radius: Theme.cardRadius }
        contentItem: Row {
            spacing: Theme.spacing
            leftPadding: Theme.spacingSmall
            PvIcon { anchors.verticalCenter: parent.verticalCenter; width: 24 * Theme.unit; name: link.iconName; size: 22 * Theme.unit; color: Theme.accent }
            PvText { anchors.verticalCenter: parent.verticalCenter; width: link.width - x; elide: Text.ElideRight; wrapMode: Text.NoWrap; text: link.text }
        }
        background: Rectangle { radius: Theme.cardRadius; color: link.down ? Theme.accentSoft : "transparent" }
    }

    component SwitchRow: Item {
        id: switchRow
        property alias toggle: toggleControl
        property alias offPicture: offIcon
        property string iconOn
        property string offIconName
        property string caption
        property string toggleName
        property string offName
        width: parent.width
        height: Theme.touchTarget
        PvIcon {
            id: onIconItem
            anchors { left: parent.left; leftMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter }
            name: switchRow.iconOn
            width: 24 * Theme.unit
            size: 22 * Theme.unit
            color: Theme.accent
            visible: !offIcon.visible
        }
        PvIcon {
            id: offIcon
            objectName: switchRow.offName
            anchors.centerIn: onIconItem
            name: switchRow.offIconName
            size: 22 * Theme.unit
            color: Theme.textMuted
            visible: false
        }
        PvText {
            anchors { left: onIconItem.right; leftMargin: Theme.spacing; right: toggleControl.left; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            text: switchRow.caption
        }
        PvToggle {
            id: toggleControl
            objectName: switchRow.toggleName
            accessibleName: switchRow.caption
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            checked: true
        }
    }

    PvCard {
        id: card
        anchors { top: parent.top; right: parent.right; topMargin: 56 * Theme.unit; rightMargin: Theme.spacingSmall }
        width: Math.min(parent.width - 2 * Theme.spacing, 320 * Theme.unit)
        height: Math.min(list.implicitHeight + 2 * padding, parent.height - anchors.topMargin - Theme.spacing - root.bottomRoom)
        MouseArea { anchors.fill: parent }  // taps on the card stay on it
        // Taller than the window (a phone on its side), the card keeps to it and its content scrolls.
        Flickable {
            width: card.width - 2 * card.padding
            height: card.height - 2 * card.padding
            contentHeight: list.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: list
                width: card.width - 2 * card.padding
                SwitchRow {
                    id: soundRow
                    objectName: "soundRow"
                    caption: "Sound effects"
                    iconOn: "volume_up"
                    offIconName: "volume_off"
                    toggleName: "soundToggle"
                    offName: "soundOffImage"
                }
                SwitchRow {
                    id: musicRow
                    objectName: "musicRow"
                    caption: "Music"
                    iconOn: "music_note"
                    offIconName: "music_off"
                    toggleName: "musicToggle"
                    offName: "musicOffImage"
                }
                Rectangle { width: parent.width; height: Theme.unit; color: Theme.divider }
                MenuLink {
                    objectName: "dropSignIn"
                    iconName: "account_circle"
                    text: controller.signedIn ? "My work" : "Sign in or sign up"
                    onClicked: controller.SignInPressed()
                }
                MenuLink { objectName: "dropTutorial"; iconName: "school"; text: "Tutorial"; onClicked: controller.TutorialButtonPressed() }
                MenuLink { objectName: "dropRateUs"; iconName: "star"; text: "Rate us"; onClicked: controller.RateUsPressed() }
                MenuLink { objectName: "dropMoreApps"; iconName: "apps"; text: "More apps"; onClicked: controller.MoreAppsPressed() }
                MenuLink { objectName: "dropFacebook"; iconName: "thumb_up"; text: "Follow us on Facebook"; onClicked: controller.FollowOnFBPressed() }
                MenuLink { objectName: "dropInstagram"; iconName: "photo_camera"; text: "Follow us on Instagram"; onClicked: controller.InstagramFollowPressed() }
                MenuLink { objectName: "dropPrivacy"; iconName: "lock"; text: "Privacy policy"; onClicked: controller.PrivacyPolicyPressed() }
                MenuLink { objectName: "dropTerms"; iconName: "description"; text: "Terms of service"; onClicked: controller.TOSPressed() }
                Rectangle { width: parent.width; height: Theme.unit; color: Theme.divider }
                PvText {
                    id: build
                    objectName: "buildNumber"
                    width: parent.width
                    topPadding: Theme.spacingSmall
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.captionSize
                    color: Theme.textMuted
                    elide: Text.ElideRight
                }
            }
        }
    }

    Connections {
        target: soundRow.toggle
        function onToggled() { controller.SoundTogglePressed(soundRow.toggle.checked) }
    }
    Connections {
        target: musicRow.toggle
        function onToggled() { controller.MusicTogglePressed(musicRow.toggle.checked) }
    }
}
