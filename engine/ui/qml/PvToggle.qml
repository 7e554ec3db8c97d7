import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// An on/off switch with a label. `group` (a ToggleGroup) keeps at most one of its toggles on;
// `graphic` is the item that shows the state (the knob).
T.Switch {
    id: control
    property ToggleGroup group: null
    property Item graphic: knob
    // What a screen reader says for the switch.
    property string accessibleName: text

    implicitHeight: Theme.touchTarget
    implicitWidth: track.width + (text !== "" ? label.implicitWidth + Theme.spacing : 0)
    font.family: Theme.textFont
    font.pixelSize: Theme.bodySize
    opacity: enabled ? 1 : 0.45
    Accessible.name: accessibleName
    PvFocusRing { radius: height / 2 }

    onCheckedChanged: if (checked && group) group.turnedOn(control)
    onToggled: if (!checked && group && !group.mayTurnOff()) checked = true
    Component.onCompleted: if (group) group.add(control)
    Component.onDestruction: if (group) group.remove(control)

    indicator: Rectangle {
        id: track
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: 48 * Theme.unit; height: 28 * Theme.unit; radius: height / 2
        color: control.checked ? Theme.accent : Theme.divider
        Rectangle {
            id: knob
            width: 22 * Theme.unit; height: width; radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width - 3 * Theme.unit : 3 * Theme.unit
            color: "white"
            border.color: Qt.rgba(0, 0, 0, 0.08)
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Text {
        id: label
        text: control.text
        font: control.font
        color: Theme.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        rightPadding: track.width + Theme.spacing
    }
}
