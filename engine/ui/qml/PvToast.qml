import QtQuick
import Plumvale.Engine.Ui

// A short message in a dark pill near the bottom; it hides itself after `autoHideAfter` seconds.
ScreenElement {
    id: root
    property alias label: message
    property alias text: message.text
    anchors.fill: parent
    transition: ScreenElement.Fade
    autoHideAfter: Theme.toastDuration
    z: 1000

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 112 * Theme.unit
        width: message.width + 2 * Theme.spacingLarge
        height: message.height + 2 * 14 * Theme.unit
        radius: height / 2
        color: Theme.toastBackground
        PvText {
            id: message
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 4 * Theme.spacingLarge, Theme.readableWidth)
            color: "white"
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
