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
        width: Math.min(Math.max(120 * Theme.unit, caption.implicitWidth + 2 * Theme.spacing), root.width - 2 * Theme.spacingLarge)
        height: (caption.text !== "" ? 140 : 120) * Theme.unit
        Item {
            id: spinner
            width: 56 * Theme.unit; height: width
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.spacingSmall
            Repeater {
                model: 10
                Rectangle {
                    required property int index
                    width: 9 * Theme.unit; height: width; radius: width / 2
                    color: Theme.accent
                    opacity: 0.15 + 0.85 * (index / 9)
                    x: spinner.width / 2 - width / 2 + Math.cos(index / 10 * 2 * Math.PI) * 22 * Theme.unit
                    y: spinner.height / 2 - height / 2 + Math.sin(index / 10 * 2 * Math.PI) * 22 * Theme.unit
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
            width: Math.min(implicitWidth, parent.width)
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            font.pixelSize: Theme.captionSize
            color: Theme.textMuted
        }
    }
}
