import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A slider from 0 to 1 with a plum track and a white round handle.
T.Slider {
    id: control
    from: 0
    to: 1
    implicitHeight: Theme.touchTarget
    implicitWidth: 240 * Theme.unit
    // What a screen reader says for the slider.
    property string accessibleName: ""
    Accessible.name: accessibleName
    PvFocusRing { radius: height / 2 }
    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 6 * Theme.unit
        radius: height / 2
        color: Theme.divider
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: Theme.accent
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 26 * Theme.unit; height: width; radius: width / 2
        color: "white"
        border.width: 2 * Theme.unit
        border.color: Theme.accent
    }
}
