import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A one-line entry field on a white rounded box, outlined in plum while it has focus.
T.TextField {
    id: control
    implicitHeight: Theme.touchTarget
    implicitWidth: 240 * Theme.unit
    // What a screen reader says for the field: its placeholder unless the user of the field names it.
    property string accessibleName: placeholderText
    Accessible.name: accessibleName
    leftPadding: Theme.spacing
    rightPadding: Theme.spacing
    font.family: Theme.textFont
    font.pixelSize: Theme.bodySize
    color: Theme.text
    placeholderTextColor: Theme.textMuted
    selectionColor: Theme.accentSoft
    selectedTextColor: Theme.text
    verticalAlignment: TextInput.AlignVCenter
    background: Rectangle {
        radius: Theme.cardRadius
        color: Theme.surface
        border.width: (control.activeFocus ? 2 : 1) * Theme.unit
        border.color: control.activeFocus ? Theme.accent : Theme.divider
    }
}
