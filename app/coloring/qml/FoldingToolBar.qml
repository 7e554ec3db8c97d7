import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui

// A bar of tool buttons that never clips: the tools share the width between `minToolWidth` and
// `maxToolWidth`, centred; when even the narrowest do not all fit, the last ones fold into a
// "More" button that opens them as a column above it. The bar places its tools and owns their
// position, width and visibility.
Rectangle {
    id: bar
    default property alias tools: holder.data
    property real minToolWidth: 48 * Theme.unit
    property real maxToolWidth: 64 * Theme.unit
    property real toolHeight: 62 * Theme.unit
    property bool moreOpen: false
    // How many tools are in the "More" column.
    property int folded: 0
    // The tools whose clicks already close the column.
    property var joined: []

    color: Theme.surface
    onWidthChanged: relayout()
    onHeightChanged: relayout()
    onMoreOpenChanged: relayout()
    Component.onCompleted: relayout()

    function relayout() {
        const list = holder.children
        const count = list.length
        const room = Math.max(0, width - 8 * Theme.unit)
        let slots = count
        let slot = count > 0 ? Math.min(maxToolWidth, room / count) : 0
        if (slot < minToolWidth) {
            slots = Math.max(2, Math.floor(room / minToolWidth))
            slot = Math.min(maxToolWidth, room / slots)
        }
        const inBar = slots < count ? slots - 1 : count
        const left = (width - slots * slot) / 2
        const top = (height - toolHeight) / 2
        for (let i = 0; i < count; ++i) {
            const tool = list[i]
            tool.width = slot
            tool.height = toolHeight
            if (i < inBar) {
                tool.x = left + i * slot
                tool.y = top
                tool.visible = true
            } else {
                tool.x = left + inBar * slot
                tool.y = -(count - i) * toolHeight - 8 * Theme.unit
                tool.visible = moreOpen
            }
            const button = tool as T.AbstractButton
            if (button && joined.indexOf(button) < 0) {
                joined.push(button)
                button.clicked.connect(bar.closeMore)
            }
        }
        folded = count - inBar
        more.visible = folded > 0
        more.x = left + inBar * slot
        more.y = top
        more.width = slot
        more.height = toolHeight
        if (folded === 0 && moreOpen) moreOpen = false
    }

    function closeMore() { moreOpen = false }

    Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.divider }

    // The card behind the folded tools.
    Rectangle {
        visible: bar.moreOpen && bar.folded > 0
        x: more.x - 8 * Theme.unit / 2
        width: more.width + 8 * Theme.unit
        y: -bar.folded * bar.toolHeight - 1.5 * 8 * Theme.unit
        height: bar.folded * bar.toolHeight + 8 * Theme.unit
        radius: Theme.cardRadius
        color: Theme.surface
        border.width: 1
        border.color: Theme.divider
    }

    Item {
        id: holder
        anchors.fill: parent
        onChildrenChanged: bar.relayout()
    }

    BrushToolButton {
        id: more
        objectName: "moreTools"
        visible: false
        glyph: Theme.icon("more_vert")
        caption: "More"
        checkable: false
        highlighted: bar.moreOpen
        onClicked: bar.moreOpen = !bar.moreOpen
    }
}
