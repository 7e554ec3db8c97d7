pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui

// The spinner of a list whose page is on its way: over the list only, taking no taps, so the
// rest of the screen (the way back, the tabs) stays at hand while it turns.
PvCard {
    id: root
    property bool running: false
    objectName: "listBusy"
    visible: running
    anchors.centerIn: parent
    width: 72; height: 72
    padding: 0
    Item {
        id: spinner
        anchors.centerIn: parent
        width: 44; height: 44
        Repeater {
            model: 8
            Rectangle {
                required property int index
                width: 7; height: 7; radius: 3.5
                color: Theme.accent
                opacity: 0.15 + 0.85 * (index / 7)
                x: spinner.width / 2 - width / 2 + Math.cos(index / 8 * 2 * Math.PI) * 17
                y: spinner.height / 2 - height / 2 + Math.sin(index / 8 * 2 * Math.PI) * 17
            }
        }
        RotationAnimator on rotation {
            from: 0; to: 360; duration: 1000
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
