import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens

// For the colouring screen: a light-bulb button in the middle of its top bar that opens the
// inspiration screen over it, with other people's colourings of the picture being coloured.
Item {
    id: root
    // The colouring screen: its bars take its whole width upright and a column at its right in
    // landscape; the top bar is 60 units high.
    required property Item screen
    anchors.fill: parent
    z: 10

    PvIconButton {
        objectName: "inspirationButton"
        readonly property real barWidth: root.screen.sideWidth
        x: root.screen.width - barWidth + (barWidth - width) / 2
        y: (60 * Theme.unit - height) / 2
        iconName: "lightbulb"
        onClicked: UIScreenManager.show("Inspiration", "Drawing")
    }
    InspirationPage {
        anchors.fill: parent
        category: "Drawing"
    }
}
