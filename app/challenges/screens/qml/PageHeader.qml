import QtQuick
import Plumvale.Engine.Ui

// The top of a challenge screen: a back button and the screen's title.
Rectangle {
    id: header
    property alias title: titleText.text
    property alias backButton: back
    signal backPressed()
    height: 56
    color: Theme.surface
    PvIconButton {
        id: back
        objectName: header.objectName + "Back"
        anchors { left: parent.left; leftMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter }
        iconName: "arrow_back"
        accessibleName: "Back"
        onClicked: header.backPressed()
    }
    PvTitle {
        id: titleText
        anchors { left: back.right; leftMargin: Theme.spacingSmall; right: parent.right; rightMargin: Theme.spacing
                  verticalCenter: parent.verticalCenter }
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.divider }
}
