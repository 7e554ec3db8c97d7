pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui

// A spinner over a dimmed backdrop that swallows taps while the app waits.
ScreenElement {
    id: root
    property alias message: caption
    anchors.fill: parent
    transition: ScreenElement.Fade
    z: 950

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent }
    }
    PvCard {
        anchors.centerIn: parent
        // Wide enough for its caption, which may be longer than the spinner.
        width: Math.max(120, caption.implicitWidth + 32)
        height: caption.text !== "" ? 140 : 120
        Item {
            id: spinner
            width: 56; height: 56
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            Repeater {
                model: 10
                Rectangle {
                    required property int index
                    width: 9; height: 9; radius: 4.5
                    color: Theme.accent
                    opacity: 0.15 + 0.85 * (index / 9)
                    x: spinner.width / 2 - width / 2 + Math.cos(index / 10 * 2 * Math.PI) * 22
                    y: spinner.height / 2 - height / 2 + Math.sin(index / 10 * 2 * Math.PI) * 22
                }
            }
            RotationAnimator on rotation {
                from: 0; to: 360; duration: 1000
                loops: Animation.Infinite
                running: root.visible
            }
        }
        PvText {
            id: caption
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            font.pixelSize: Theme.captionSize
            color: Theme.textMuted
        }
    }
}
