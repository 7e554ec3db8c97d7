import QtQuick
import Plumvale.Engine.Ui

// A horizontal view that snaps one page (one view width) at a time; `currentIndex` is the page.
ListView {
    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: 0
    preferredHighlightEnd: width
    highlightMoveDuration: 250
    boundsBehavior: Flickable.StopAtBounds
    clip: true
}
