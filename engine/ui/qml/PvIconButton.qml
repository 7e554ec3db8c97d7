import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A round icon button a touch target wide for tool bars; `highlighted` fills it with the accent.
T.AbstractButton {
    id: control
    property string iconName: "menu"
    property bool highlighted: false
    property color iconColor: highlighted ? Theme.onAccent : Theme.text
    implicitWidth: Theme.touchTarget
    implicitHeight: Theme.touchTarget
    opacity: enabled ? 1 : 0.4
    contentItem: PvIcon { name: control.iconName; color: control.iconColor }
    background: Rectangle {
        radius: width / 2
        color: control.highlighted ? (control.down ? Theme.accentPressed : Theme.accent)
                                   : (control.down ? Theme.accentSoft : "transparent")
    }
}
