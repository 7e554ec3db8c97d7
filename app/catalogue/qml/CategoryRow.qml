import QtQuick
import Plumvale.Catalogue
import Plumvale.Imports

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
    // A picture of one's own comes first in the FREE row; the row's buttons are made after it.
    ImportCell {
        parent: row.grid
        visible: container.catName.toUpperCase() === "FREE"
    }
    Connections {
        target: row.scroll
        function onContentYChanged() { container.ScrollViewEndReached() }
    }
}
