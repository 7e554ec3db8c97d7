import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Catalogue

// A row's tab in the strip above the rows: a pill that turns plum while its row is open.
T.TabButton {
    id: tab
    // The category toggler shows the open tab; a press only tells it.
    checkable: false
    property alias toggler: toggler
    property string title: ""
    property string iconName: ""
    objectName: "tab_" + label.text
    height: 40 * Theme.unit
    width: (iconName !== "" ? contentItem.implicitWidth : label.implicitWidth) + 20 * Theme.unit
    onClicked: toggler.Pressed()
    Accessible.name: label.text
    Accessible.checkable: true
    Accessible.checked: check.visible
    PvFocusRing {}

    background: Rectangle {
        radius: height / 2
        color: Theme.surface
        border.width: Theme.unit
        border.color: Theme.divider
        Rectangle {
            id: check
            anchors.fill: parent
            radius: parent.radius
            color: tab.down ? Theme.accentPressed : Theme.accent
            visible: false
        }
    }
    contentItem: Row {
        spacing: 4 * Theme.unit
        PvIcon {
            visible: tab.iconName !== ""
            name: tab.iconName
            size: 18 * Theme.unit
            color: label.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            text: tab.title
            leftPadding: tab.iconName !== "" ? 0 : 8 * Theme.unit
            rightPadding: 8 * Theme.unit
            anchors.verticalCenter: parent.verticalCenter
            font.family: Theme.textFont
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
            color: check.visible ? Theme.onAccent : Theme.text
        }
    }

    CategoryToggler {
        id: toggler
        check: check
        txtTittle: label
    }
}
