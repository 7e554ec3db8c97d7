import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Catalogue

// The gallery's heading for one current challenge: a pill with the challenge's name that turns
// plum while it is chosen, and a round enter button beside it.
Row {
    id: root
    property alias cell: cell
    property alias toggle: toggle
    spacing: 4 * Theme.unit
    height: Theme.touchTarget

    T.AbstractButton {
        id: toggle
        objectName: "challengeToggle"
        checkable: true
        height: 40 * Theme.unit
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(label.implicitWidth + 2 * Theme.spacing, Theme.readableWidth)
        onClicked: cell.ButtonPressed(checked)
        Accessible.name: label.text
        PvFocusRing {}
        background: Rectangle {
            radius: height / 2
            color: toggle.checked ? Theme.accent : Theme.surface
            border.width: toggle.checked ? 0 : Theme.unit
            border.color: Theme.divider
        }
        contentItem: Text {
            id: label
            objectName: "challengeName"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: Theme.textFont
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
            color: toggle.checked ? Theme.onAccent : Theme.text
        }
    }
    PvIconButton {
        objectName: "enterChallenge"
        anchors.verticalCenter: parent.verticalCenter
        iconName: "chevron_right"
        accessibleName: "Enter " + label.text
        onClicked: cell.EnterChallengeButtonPressed()
    }

    VornGalleryTopCategoryCell {
        id: cell
        label: label
    }
}
