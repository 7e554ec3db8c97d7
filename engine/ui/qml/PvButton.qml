import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A pill-shaped button: filled plum when `primary`, outlined otherwise; optional leading icon.
T.Button {
    id: control
    property bool primary: true
    property bool destructive: false
    property string iconName: ""
    // What a screen reader says for the button.
    property string accessibleName: text
    readonly property color tone: destructive ? Theme.danger : Theme.accent

    implicitHeight: Theme.touchTarget
    readonly property real iconWidth: iconName !== "" ? 20 * Theme.unit + Theme.spacingSmall : 0
    implicitWidth: Math.max(Theme.touchTarget * 2, label.implicitWidth + iconWidth + 2 * Theme.spacingLarge)
    font.family: Theme.textFont
    font.pixelSize: Theme.bodySize
    font.weight: Font.DemiBold
    opacity: enabled ? 1 : 0.45
    Accessible.name: accessibleName
    PvFocusRing {}

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spacingSmall
            PvIcon {
                visible: control.iconName !== ""
                name: control.iconName
                size: 20 * Theme.unit
                color: label.color
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                // A long label elides rather than overflow a button narrowed by its layout.
                width: Math.min(implicitWidth, control.availableWidth - control.iconWidth)
                elide: Text.ElideRight
                text: control.text
                font: control.font
                color: control.primary ? Theme.onAccent : control.tone
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        radius: height / 2
        color: control.primary ? (control.down ? Qt.darker(control.tone, 1.25) : control.tone)
                               : (control.down ? Theme.accentSoft : Theme.surface)
        border.width: control.primary ? 0 : 1.5 * Theme.unit
        border.color: control.tone
    }
}
