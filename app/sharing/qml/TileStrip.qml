import QtQuick
import Plumvale.Engine.Ui

// A horizontal, flickable strip of tiles.
Flickable {
    id: strip
    default property alias tiles: row.data
    contentWidth: row.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Row {
        id: row
        spacing: Theme.spacingSmall
        leftPadding: Theme.spacingSmall
        rightPadding: Theme.spacingSmall
    }
}
