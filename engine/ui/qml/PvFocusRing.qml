import QtQuick
import Plumvale.Engine.Ui

// The ring around the control the keyboard is on (reached with Tab or the arrow keys). A control
// of Qt Quick Controls shows it for keyboard focus only (visualFocus); any other item while it
// has the active focus, which only the keyboard gives it.
Rectangle {
    // A control or any item (a var: only controls have visualFocus).
    property var target: parent
    property real gap: 3
    readonly property bool shown: !!target && (target.visualFocus !== undefined ? target.visualFocus
                                                                                       : target.activeFocus)
    x: -gap
    y: -gap
    width: target ? target.width + 2 * gap : 0
    height: target ? target.height + 2 * gap : 0
    radius: Math.min(width, height) / 2
    color: "transparent"
    // Dark grey, not plum: plum already marks what is selected.
    border.width: 2
    border.color: Theme.text
    visible: shown
    z: 100
    Accessible.ignored: true
}
