import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Profile

// The account settings ("UserAccountSettings"): photo and name, e-mail, password reset, sign-out
// and deleting the account, on one scrolling card over the dimmed menu.
ScreenElement {
    id: root
    objectName: "accountSettings"
    elementName: "UserAccountSettings"
    modal: true
    category: "Menu"
    anchors.fill: parent
    scaleTarget: card
    z: 710
    onShown: settings.ScreenAnimatedIn()
    // The banner advert stays over the bottom of the screen: the card keeps above it.
    readonly property real bannerSpace: height > 720 ? 90 : 50

    component Section: PvText {
        width: parent ? parent.width : 0
        color: Theme.textMuted
        font.pixelSize: Theme.captionSize
        font.weight: Font.DemiBold
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent }
    }
    PvCard {
        id: card
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -root.bannerSpace / 2
        width: Math.min(root.width - 2 * Theme.spacing, 460)
        height: Math.min(root.height - root.bannerSpace - 2 * Theme.spacing, form.implicitHeight + 2 * padding)
        padding: Theme.spacingLarge
        Flickable {
            id: scroller
            objectName: "accountSettingsScroll"
            anchors.fill: parent
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: form
                width: scroller.width
                spacing: Theme.spacing
                Item {
                    width: parent.width
                    height: Theme.touchTarget
                    PvTitle { anchors.verticalCenter: parent.verticalCenter; text: "Account settings" }
                    PvIconButton {
                        objectName: "accountSettingsClose"
                        anchors.right: parent.right
                        iconName: "close"
                        onClicked: root.hide()
                    }
                }
                Rectangle {
                    objectName: "accountPhotoButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96; height: 96; radius: 48
                    color: Theme.accentSoft
                    clip: true
                    PvIcon {
                        id: dummyPhoto
                        anchors.centerIn: parent
                        name: "person"
                        size: 56
                        color: Theme.accent
                    }
                    SpriteImage { id: photo; objectName: "accountPhoto"; anchors.fill: parent; anchors.margins: 14; preserveAspect: true }
                    Rectangle {
                        anchors { right: parent.right; bottom: parent.bottom }
                        width: 32; height: 32; radius: 16
                        color: Theme.accent
                        PvIcon { anchors.centerIn: parent; name: "photo_camera"; size: 18; color: Theme.onAccent }
                    }
                    MouseArea { anchors.fill: parent; onClicked: settings.ProfileImagePressed() }
                }
                Section { text: "USER NAME" }
                PvInputField {
                    id: nameField
                    objectName: "accountUsername"
                    accessibleName: "User name"
                    width: parent.width
                    inputMethodHints: Qt.ImhNoAutoUppercase
                    onAccepted: settings.ProfileAndUsernameSavePressed()
                }
                PvButton {
                    objectName: "accountSaveProfile"
                    width: parent.width
                    iconName: "save"
                    text: "Save photo and name"
                    onClicked: settings.ProfileAndUsernameSavePressed()
                }
                Section { text: "E-MAIL" }
                PvInputField {
                    id: mailField
                    objectName: "accountEmail"
                    accessibleName: "E-mail"
                    width: parent.width
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    onAccepted: settings.ChangeEmailSavePressed()
                }
                PvButton {
                    objectName: "accountSaveEmail"
                    width: parent.width
                    primary: false
                    iconName: "email"
                    text: "Change e-mail"
                    onClicked: settings.ChangeEmailSavePressed()
                }
                Section { text: "PASSWORD" }
                PvInputField {
                    id: recoveryField
                    objectName: "accountRecoveryEmail"
                    width: parent.width
                    placeholderText: "E-mail of your account"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    onAccepted: settings.PasswordRecoverySavePressed()
                }
                PvButton {
                    objectName: "accountResetPassword"
                    width: parent.width
                    primary: false
                    iconName: "lock"
                    text: "Send a password reset"
                    onClicked: settings.PasswordRecoverySavePressed()
                }
                Rectangle { width: parent.width; height: 1; color: Theme.divider }
                PvButton {
                    objectName: "accountLogOut"
                    width: parent.width
                    primary: false
                    iconName: "account_circle"
                    text: "Log out"
                    onClicked: settings.LogOutPressed()
                }
                PvButton {
                    objectName: "accountDelete"
                    width: parent.width
                    primary: false
                    destructive: true
                    iconName: "delete"
                    text: "Delete account"
                    onClicked: settings.DeleteAccountPressed()
                }
            }
        }
    }

    VornUserAccountSettingsUI {
        id: settings
        objectName: "accountSettingsUI"
        username: nameField
        email: mailField
        recoveryEmail: recoveryField
        profileImage: photo
        dummyProfileImage: dummyPhoto
    }
}
