import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// The follow control of an artwork's publisher: "Follow" outlined in plum, or "Following" with a
// check on a soft fill once the publisher is followed (a tap then unfollows).
T.AbstractButton {
    id: control
    property bool following: false
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 40
    Accessible.name: following ? "Following" : "Follow"
    PvFocusRing { radius: 14 + gap; y: (control.height - 28) / 2 - gap; height: 28 + 2 * gap }
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: control.width
            height: 28
            radius: 14
            color: control.following ? Theme.accentSoft : (control.down ? Theme.accentSoft : Theme.surface)
            border.width: control.following ? 0 : 1
            border.color: Theme.accent
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 2
            PvIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.following ? "check" : "add"
                size: 14
                color: Theme.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.following ? "Following" : "Follow"
                font.family: Theme.textFont
                font.pixelSize: Theme.captionSize
                font.weight: Font.DemiBold
                color: Theme.accent
            }
        }
    }
}
