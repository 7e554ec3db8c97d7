import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A round icon button a touch target wide for tool bars; `highlighted` fills it with the accent.
T.AbstractButton {
    id: control
    property string iconName: "menu"
    property bool highlighted: false
    // What a screen reader says for the button; the icon's name unless the user of the button names it.
    property string accessibleName: text !== "" ? text : (iconName.charAt(0).toUpperCase() + iconName.slice(1)).replace(/_/g, " ")
    property color iconColor: highlighted ? Theme.onAccent : Theme.text
    implicitWidth: Theme.touchTarget
    implicitHeight: Theme.touchTarget
    opacity: enabled ? 1 : 0.4
    Accessible.name: accessibleName
    PvFocusRing {}
    contentItem: PvIcon { name: control.iconName; color: control.iconColor }
    background: Rectangle {
        radius: width / 2
        color: control.highlighted ? (control.down ? Theme.accentPressed : Theme.accent)
                                   : (control.down ? Theme.accentSoft : "transparent")
    }
}
