import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A tab-like toggle: a rounded chip that turns plum when on. Works with a ToggleGroup like PvToggle.
T.AbstractButton {
    id: control
    checkable: true
    property ToggleGroup group: null
    property Item graphic: fill
    // What a screen reader says for the chip.
    property string accessibleName: text

    implicitHeight: 40 * Theme.unit
    implicitWidth: Math.max(64 * Theme.unit, label.implicitWidth + 2 * Theme.spacing)
    font.family: Theme.textFont
    font.pixelSize: Theme.bodySize
    font.weight: Font.DemiBold
    Accessible.name: accessibleName
    Accessible.checkable: true
    Accessible.checked: checked
    PvFocusRing {}

    onCheckedChanged: if (checked && group) group.turnedOn(control)
    onToggled: if (!checked && group && !group.mayTurnOff()) checked = true
    Component.onCompleted: if (group) group.add(control)
    Component.onDestruction: if (group) group.remove(control)

    contentItem: Text {
        id: label
        text: control.text
        font: control.font
        color: control.checked ? Theme.onAccent : Theme.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        id: fill
        radius: height / 2
        color: control.checked ? Theme.accent : Theme.surface
        border.width: control.checked ? 0 : Theme.unit
        border.color: Theme.divider
    }
}
