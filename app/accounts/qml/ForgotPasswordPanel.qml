import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Accounts

// The password reset ("ForgotPassword"): one e-mail field over a dimmed backdrop, above the
// sign-in panel. Send and Enter ask for the reset through `submit`; it rests while `busy`.
ScreenElement {
    id: forgot
    property alias emailField: forgotMail
    property bool busy: false
    signal submit()
    objectName: "forgotPassword"
    elementName: "ForgotPassword"
    modal: true
    category: "Utils"
    anchors.fill: parent
    scaleTarget: forgotCard
    z: 1

    VornForgotPasswordUI { objectName: "forgotPasswordUI"; email: forgotMail }

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent }
    }
    PvCard {
        id: forgotCard
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingLarge, 420 * Theme.unit)
        height: Math.min(forgotForm.implicitHeight + 2 * padding, parent.height - 2 * Theme.spacing)
        padding: Theme.spacingLarge
        // Taller than the window (a phone on its side), the card keeps to it and its content scrolls.
        Flickable {
            width: forgotCard.width - 2 * forgotCard.padding
            height: forgotCard.height - 2 * forgotCard.padding
            contentHeight: forgotForm.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: forgotForm
                width: forgotCard.width - 2 * forgotCard.padding
                spacing: Theme.spacing
                Item {
                    width: parent.width
                    height: Theme.touchTarget
                    PvTitle { anchors.verticalCenter: parent.verticalCenter; text: "Reset password" }
                    PvIconButton {
                        objectName: "forgotClose"
                        anchors.right: parent.right
                        iconName: "close"
                        onClicked: forgot.hide()
                    }
                }
                PvText {
                    width: parent.width
                    color: Theme.textMuted
                    text: "We will send a reset key to the e-mail address of your account."
                }
                PvInputField {
                    id: forgotMail
                    objectName: "forgottenEmail"
                    width: parent.width
                    placeholderText: "E-mail"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    onAccepted: forgot.submit()
                }
                PvButton {
                    objectName: "forgotSubmit"
                    width: parent.width
                    text: "Send"
                    enabled: !forgot.busy
                    onClicked: forgot.submit()
                }
            }
        }
    }
}
