import QtQuick
import Plumvale.Engine.Ui

// The page of one library row: a vertically scrolling grid of picture buttons, as many across as
// keep each thumbnail a comfortable size for the width.
ScreenElement {
    id: page
    property alias scroll: flick
    property alias grid: grid
    category: "Library"
    transition: ScreenElement.Fade
    duration: 0.2
    anchors.fill: parent

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: grid.height + 2 * Theme.spacing
        boundsBehavior: Flickable.StopAtBounds

        Grid {
            id: grid
            x: Theme.spacing
            y: Theme.spacing
            width: flick.width - 2 * Theme.spacing
            columns: Theme.columnsFor(width, spacing)
            spacing: Theme.spacingSmall
        }
    }
}
