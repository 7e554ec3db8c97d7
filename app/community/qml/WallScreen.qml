pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Community

// The wall: over the main menu, a title bar with the way back and, below it, one user's artworks
// large, one under the other, the artwork that was tapped first.
ScreenElement {
    id: wall
    objectName: "wall"
    elementName: "Wall"
    modal: true
    category: "Menu"
    anchors.fill: parent
    transition: ScreenElement.Fade
    z: 40
    onShown: controller.Init()
    onHidden: controller.AnimatedOut()

    Rectangle { anchors.fill: parent; color: Theme.background }
    // Taps never reach the menu underneath.
    MouseArea { anchors.fill: parent }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: Theme.surface
        z: 1
        PvIconButton {
            id: back
            objectName: "wallBack"
            anchors { left: parent.left; leftMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter }
            iconName: "arrow_back"
            accessibleName: "Back"
            onClicked: wall.hide()
        }
        PvTitle {
            id: title
            objectName: "wallTitle"
            anchors { left: back.right; leftMargin: Theme.spacingSmall; right: parent.right; rightMargin: Theme.spacing }
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.divider }
    }

    ListView {
        id: list
        objectName: "wallList"
        anchors { top: bar.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        // A phone's width; on a wide window the artworks stay a comfortable size in a column.
        width: Math.min(parent.width, 640)
        topMargin: Theme.spacing
        // The last artwork scrolls clear of the banner advert.
        bottomMargin: wall.height > 720 ? 90 : 50
        leftMargin: Theme.spacing
        rightMargin: Theme.spacing
        clip: true
        reuseItems: true
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        delegate: ScrollCell {
            width: list.width - 2 * Theme.spacing
            height: cellView.implicitHeight
            WallCell { id: cellView; width: parent.width }
        }
        onContentYChanged: controller.ScrollViewEndReached()
    }

    VornWallManagerUI {
        id: controller
        loopRect: list
        title: title
    }
    ListBusy { anchors.centerIn: list; running: controller.loading && list.count === 0 }
}
