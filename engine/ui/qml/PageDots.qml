pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui

// Dots under a paged view, the current page's dot long and plum.
Row {
    id: dots
    property int count: 0
    property int current: 0
    spacing: 6 * Theme.unit
    Repeater {
        model: dots.count
        Rectangle {
            required property int index
            width: (index === dots.current ? 20 : 8) * Theme.unit
            height: 8 * Theme.unit
            radius: height / 2
            color: index === dots.current ? Theme.accent : Theme.divider
        }
    }
}
