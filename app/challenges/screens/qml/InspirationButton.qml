import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens

// For the colouring screen: a light-bulb button in the middle of its top bar that opens the
// inspiration screen over it, with other people's colourings of the picture being coloured.
Item {
    id: root
    // The width of the colouring screen's bars, its whole width upright and a column at its right
    // in landscape, at whose top the 60 units high top bar sits.
    property real barWidth: width
    anchors.fill: parent
    z: 10

    PvIconButton {
        objectName: "inspirationButton"
        x: root.width - root.barWidth + (root.barWidth - width) / 2
        y: (60 * Theme.unit - height) / 2
        iconName: "lightbulb"
        accessibleName: "Ideas"
        onClicked: UIScreenManager.show("Inspiration", "Drawing")
    }
    InspirationPage {
        anchors.fill: parent
        category: "Drawing"
    }
}
