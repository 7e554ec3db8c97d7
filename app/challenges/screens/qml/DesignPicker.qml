pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Challenges.Screens
import Plumvale.Community

// "PickYourDesign": the designs of the selected challenge; the one tapped opens for colouring.
ScreenElement {
    id: root
    objectName: "designPicker"
    elementName: "PickYourDesign"
    modal: true
    category: "Menu"
    transition: ScreenElement.Fade
    duration: 0.2
    property alias ui: ui
    onShowing: ui.MakeAndShowChallenges()
    onHiding: ui.AnimatingOut()

    Rectangle { anchors.fill: parent; color: Theme.background; MouseArea { anchors.fill: parent } }

    VornPickYourDesignUI { id: ui; objectName: "pickDesignUI"; loopRect: grid }

    PageHeader {
        id: header
        objectName: "designHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Pick your design"
        onBackPressed: root.hide()
    }
    PvText {
        id: hint
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: Theme.spacing }
        color: Theme.textMuted
        text: ui.title
        textFormat: Text.PlainText
    }
    GridView {
        id: grid
        objectName: "designGrid"
        anchors { left: parent.left; right: parent.right; top: hint.bottom; bottom: parent.bottom; margins: Theme.spacingSmall }
        readonly property int columns: Math.max(2, Math.floor(width / (260 * Theme.unit)))
        cellWidth: Math.floor(width / columns)
        cellHeight: cellWidth
        reuseItems: true
        clip: true
        onContentYChanged: ui.ScrollViewEndReached()
        onContentHeightChanged: ui.ScrollViewEndReached()
        delegate: ScrollCell {
            width: grid.cellWidth
            height: grid.cellHeight
            VornPickDesignUICell { id: cellUi; mainImage: tile.image }
            PictureTile {
                id: tile
                objectName: "design_" + cellUi.pictureId
                anchors.fill: parent
                anchors.margins: 6
                loading: cellUi.loading
                hasPicture: cellUi.hasPicture
                MouseArea { anchors.fill: parent; onClicked: cellUi.Clicked(); Accessible.role: Accessible.Button; Accessible.name: "Design " + cellUi.pictureId }
            }
            PvIconButton {
                objectName: "designIdeas_" + cellUi.pictureId
                anchors { right: tile.right; bottom: tile.bottom; margins: 6 }
                iconName: "lightbulb"
                accessibleName: "Ideas"
                highlighted: true
                onClicked: cellUi.ShowInspiration()
            }
        }
    }
    PvText {
        anchors.centerIn: grid
        visible: ui.count === 0
        color: Theme.textMuted
        text: "This challenge has no designs"
    }
    ListBusy { anchors.centerIn: grid; running: ui.loading }
}
