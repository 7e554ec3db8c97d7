import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Core
import Plumvale.Accounts
import Plumvale.Media

// The busy indicator, toast, popup, sign-in screens, rating prompt, music bar and tutorials every screen shows through VornUIUtilites. Created once on
// the persistent layer, outside the scenes, so its bindings and what it shows outlive scene loads.
Item {
    id: layer
    anchors.fill: parent
    z: 100

    VornUIUtilites {
        id: utilities
        objectName: "uiUtilities"
        preloader: busy
        toast: toastElement
        toastContent: toastElement.label
        popup: popupElement
        content: popupElement.content
        okBtn: popupElement.okButton
        cancelBtn: popupElement.cancelButton
        top: popupElement.title
        warningIcon: popupElement.warningIcon
        successIcon: popupElement.successIcon
        signUpInUI: signInUpPanel.element
        rateUs: rateUsPanel
    }

    SignInUpPanel { id: signInUpPanel }
    RateUsPanel { id: rateUsPanel }
    MusicBar {}
    TutorialPanel {}

    PvBusyIndicator {
        id: busy
        objectName: "preloader"
        elementName: "Preloader"
        category: "Utils"
        message.text: "Please wait"
    }

    PvToast {
        id: toastElement
        objectName: "toast"
        elementName: "Toast"
        category: "Utils"
        label.objectName: "toastContent"
    }

    PvPopup {
        id: popupElement
        objectName: "popup"
        elementName: "Popup"
        category: "Utils"
        content.objectName: "popupContent"
        okButton.objectName: "popupOk"
        cancelButton.objectName: "popupCancel"
        // A quiet heading mark instead of a title: messages speak for themselves.
        title.visible: false
        successIcon.name: "info"
        successIcon.color: Theme.accent

        Connections {
            target: popupElement.okButton
            function onClicked() { utilities.OkButtonPressed() }
        }
        Connections {
            target: popupElement.cancelButton
            function onClicked() { utilities.CancelButtonPressed() }
        }
        onDismissed: utilities.CloseButtonPressed()
    }
}
