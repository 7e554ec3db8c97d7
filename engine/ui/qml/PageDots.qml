pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui

// Dots under a paged view, the current page's dot long and plum.
Row {
    id: dots
    property int count: 0
    property int current: 0
    spacing: 6
    Repeater {
        model: dots.count
        Rectangle {
            required property int index
            width: index === dots.current ? 20 : 8
            height: 8
            radius: 4
            color: index === dots.current ? Theme.accent : Theme.divider
        }
    }
}
