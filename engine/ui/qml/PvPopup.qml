import QtQuick
import Plumvale.Engine.Ui

// A centred card over a dimmed backdrop: title, an icon, a message and up to two buttons.
ScreenElement {
    id: root
    modal: true
    property alias title: titleText
    property alias content: contentText
    property alias okButton: ok
    property alias cancelButton: cancel
    property alias warningIcon: warning
    property alias successIcon: success
    anchors.fill: parent
    scaleTarget: card
    z: 900
    // A tap on the dimmed backdrop: the popup may be closed without an answer.
    signal dismissed()

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        // The screen below takes no taps while the popup is up.
        MouseArea { objectName: "popupBackdrop"; anchors.fill: parent; onClicked: root.dismissed() }
    }
    PvCard {
        id: card
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Theme.spacingLarge, 420 * Theme.unit)
        height: column.implicitHeight + 2 * padding
        padding: Theme.spacingLarge
        MouseArea { anchors.fill: parent; anchors.margins: -card.padding }  // a tap on the card is not on the backdrop
        Column {
            id: column
            width: card.width - 2 * card.padding
            spacing: Theme.spacing
            Item {
                width: parent.width
                height: 40 * Theme.unit
                PvIcon { id: warning; anchors.centerIn: parent; name: "warning"; size: 40 * Theme.unit; color: Theme.danger; visible: false }
                PvIcon { id: success; anchors.centerIn: parent; name: "check_circle"; size: 40 * Theme.unit; color: Theme.success }
            }
            PvTitle {
                id: titleText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Notice"
            }
            PvText {
                id: contentText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: Theme.textMuted
            }
            // Side by side while both fit, one over the other on a narrow card.
            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: cancel.visible && cancel.implicitWidth + ok.implicitWidth + spacing > column.width ? 1 : 2
                horizontalItemAlignment: Grid.AlignHCenter
                spacing: Theme.spacing
                PvButton { id: cancel; text: "Cancel"; primary: false; visible: text !== ""; width: Math.min(implicitWidth, column.width) }
                PvButton { id: ok; text: "OK"; width: Math.min(implicitWidth, column.width) }
            }
        }
    }
}
