import QtQuick
import Plumvale.Catalogue

// A library row of one category; the menu makes one from this template per category.
RowPage {
    id: row
    property alias container: container
    elementName: "Row " + container.catID

    ImageCategoryContainer {
        id: container
        uiElement: row
        loopRect: row.scroll
        buttonParent: row.grid
        buttonTemplate: Component { PictureButton {} }
    }
    Connections {
        target: row.scroll
        function onContentYChanged() { container.ScrollViewEndReached() }
    }
}
