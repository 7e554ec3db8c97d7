import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Accounts

// The sign-in and sign-up forms ("SignInUp") and the password reset ("ForgotPassword") over a
// dimmed backdrop. Enter in a field submits its form, Tab moves to the next field; the buttons
// rest while a call is in flight.
Item {
    id: panel
    property alias element: signInUp
    property alias forgotElement: forgot
    anchors.fill: parent
    z: 800

    VornSignInUpUI {
        id: controller
        objectName: "signInUpUI"
        signInUserName: signInName
        signInPassword: signInPassBox.field
        signupUserName: signUpName
        signupPassword: signUpPassBox.field
        signupEmail: signUpMail
        forgottenEmail: forgot.emailField
    }

    // A password field with its eye button.
    component PasswordField: Item {
        id: passwordField
        property alias field: input
        property alias placeholderText: input.placeholderText
        property string fieldName
        property string eyeName
        signal accepted()
        width: parent.width
        implicitHeight: Theme.touchTarget
        PvInputField {
            id: input
            objectName: passwordField.fieldName
            anchors.fill: parent
            rightPadding: Theme.touchTarget
            echoMode: TextInput.Password
            onAccepted: passwordField.accepted()
        }
        ShowPass { id: showPass; userPass: input }
        PvIconButton {
            id: eye
            objectName: passwordField.eyeName
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            iconName: showPass.revealed ? "visibility_off" : "visibility"
            accessibleName: showPass.revealed ? "Hide the password" : "Show the password"
            iconColor: Theme.textMuted
            activeFocusOnTab: false
            onClicked: showPass.ViewPass()
        }
    }

    ScreenElement {
        id: signInUp
        objectName: "signInUp"
        elementName: "SignInUp"
        modal: true
        category: "Utils"
        anchors.fill: parent
        scaleTarget: card
        property bool signingUp: false
        // Checked as the panel begins to show, so a signed-in user never sees the forms flash.
        onShowing: stateManager.AnimatedIn()

        SignInUIStateManager {
            id: stateManager
            userNameLine: signedInNotice
            allSignInThings: signInThings
        }

        Rectangle {
            anchors.fill: parent
            color: Theme.backdrop
            MouseArea { anchors.fill: parent }
        }
        PvCard {
            id: card
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacingLarge, 420 * Theme.unit)
            height: Math.min(form.implicitHeight + 2 * padding, parent.height - 2 * Theme.spacing)
            padding: Theme.spacingLarge
            // Taller than the window (a phone on its side), the card keeps to it and its content scrolls.
            Flickable {
                width: card.width - 2 * card.padding
                height: card.height - 2 * card.padding
                contentHeight: form.implicitHeight
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: form
                    width: card.width - 2 * card.padding
                    spacing: Theme.spacing
                    Item {
                        width: parent.width
                        height: Theme.touchTarget
                        PvTitle {
                            anchors.verticalCenter: parent.verticalCenter
                            text: signInUp.signingUp ? "Create an account" : "Sign in"
                        }
                        PvIconButton {
                            objectName: "signInClose"
                            anchors.right: parent.right
                            iconName: "close"
                            onClicked: { controller.OnSignInCancelled(); signInUp.hide() }
                        }
                    }
                    PvText {
                        id: signedInNotice
                        objectName: "signedInNotice"
                        width: parent.width
                        visible: false
                    }
                    Column {
                        id: signInThings
                        width: parent.width
                        spacing: Theme.spacing
                        Row {
                            width: parent.width
                            spacing: Theme.spacingSmall
                            PvButton {
                                objectName: "showSignIn"
                                width: (parent.width - parent.spacing) / 2
                                text: "Sign in"
                                primary: !signInUp.signingUp
                                onClicked: signInUp.signingUp = false
                            }
                            PvButton {
                                objectName: "showSignUp"
                                width: (parent.width - parent.spacing) / 2
                                text: "Sign up"
                                primary: signInUp.signingUp
                                onClicked: signInUp.signingUp = true
                            }
                        }
                        Column {
                            width: parent.width
                            spacing: Theme.spacing
                            visible: !signInUp.signingUp
                            PvInputField {
                                id: signInName
                                objectName: "signInUserName"
                                width: parent.width
                                placeholderText: "User name or e-mail"
                                inputMethodHints: Qt.ImhNoAutoUppercase
                                onAccepted: controller.SignInButtonPressed()
                            }
                            PasswordField {
                                id: signInPassBox
                                placeholderText: "Password"
                                fieldName: "signInPassword"
                                eyeName: "signInShowPass"
                                onAccepted: controller.SignInButtonPressed()
                            }
                            PvButton {
                                objectName: "signInButton"
                                width: parent.width
                                text: "Sign in"
                                enabled: !controller.busy
                                onClicked: controller.SignInButtonPressed()
                            }
                            PvButton {
                                objectName: "forgotPasswordButton"
                                width: parent.width
                                primary: false
                                text: "Forgot password?"
                                onClicked: { controller.ForgotPasswordPressed(); forgot.show() }
                            }
                        }
                        Column {
                            width: parent.width
                            spacing: Theme.spacing
                            visible: signInUp.signingUp
                            PvInputField {
                                id: signUpName
                                objectName: "signupUserName"
                                width: parent.width
                                placeholderText: "User name"
                                inputMethodHints: Qt.ImhNoAutoUppercase
                                onAccepted: controller.sigunUpButtonPressed()
                            }
                            PasswordField {
                                id: signUpPassBox
                                placeholderText: "Password"
                                fieldName: "signupPassword"
                                eyeName: "signupShowPass"
                                onAccepted: controller.sigunUpButtonPressed()
                            }
                            PvInputField {
                                id: signUpMail
                                objectName: "signupEmail"
                                width: parent.width
                                placeholderText: "E-mail"
                                inputMethodHints: Qt.ImhEmailCharactersOnly
                                onAccepted: controller.sigunUpButtonPressed()
                            }
                            PvButton {
                                objectName: "signUpButton"
                                width: parent.width
                                text: "Sign up"
                                enabled: !controller.busy
                                onClicked: controller.sigunUpButtonPressed()
                            }
                        }
                    }
                }
            }
        }
    }

    ForgotPasswordPanel {
        id: forgot
        busy: controller.busy
        onSubmit: controller.ForgottenPasswordSubmitPressed()
    }
}
