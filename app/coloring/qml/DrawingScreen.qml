import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Core
import Plumvale.Coloring

// The colouring screen: the page on its canvas, the top bar (Home, undo and redo, reset, Done),
// the shade or eraser-size slider, the swatches of the chosen palette, the palette chooser and
// the tool bar. Upright, the bars are stacked above and below the page; on a window wider than
// tall they form a panel beside it and the page takes the rest of the window. Space is left at
// the bottom for the banner advert.
Item {
    id: screen
    property real bannerSpace: height > 720 ? 90 : 50
    readonly property bool landscape: width > height
    // The panel of bars: the whole width upright, a column at the right in landscape.
    readonly property real sideWidth: landscape
        ? Math.min(480 * Theme.unit, Math.max(340 * Theme.unit, width - (height - bannerSpace)))
        : width
    property alias canvas: drawingCanvas
    property alias lineConfig: line
    property alias colors: colorController
    property alias ui: gamePlay

    LineConfig { id: line; objectName: "DrawingLineConfig"; currentBrush: "Coloring Fill" }
    PaletteSet { id: palettes }
    VornMutex { id: gradientGuard }
    DrawingCanvas { id: drawingCanvas; lineConfig: line; gradientGuard: gradientGuard }
    ChangeScene { id: sceneChanger }

    VornGamePlayUIManager {
        id: gamePlay
        loadSceneButton: sceneChanger
        canvasController: drawingCanvas
        canvas: drawingCanvas
        colorChooser: chooser
    }

    Component {
        id: toggleTemplate
        ColorToggle {
            width: 46 * Theme.unit; height: 46 * Theme.unit; ringColor: Theme.accent
            Accessible.role: Accessible.RadioButton; Accessible.name: swatchName; Accessible.checkable: true; Accessible.checked: isOn
            PvFocusRing {}
        }
    }
    Component { id: solidCard; PaletteCard {} }
    Component { id: gradientCard; PaletteCard { kindGlyph: Theme.icon("gradient") } }
    Component { id: patternCard; PaletteCard { kindGlyph: Theme.icon("texture") } }
    Component { id: glitterCard; PaletteCard { kindGlyph: Theme.icon("auto_awesome") } }

    ColorController {
        id: colorController
        colorToggleTemplate: toggleTemplate
        colorToggleParent: swatchRow
        solidItemTemplate: solidCard
        gradientItemTemplate: gradientCard
        patternItemTemplate: patternCard
        glitterItemTemplate: glitterCard
        paletteItemParent: cardRow
        lineConfig: line
        palettes: palettes
        gradientBrush: "Gradient Fill"
        patternBrush: "Texture Fill"
        normalBucketBrush: "Coloring Fill"
        gradientFillSwipeBrush: "Swipe Fill Gradient"
        solidFillSwipeBrush: "Swipe Fill Solid Color"
        recentPalleteScroll: recentStrip
        recentPalleteContent: recentRow
        fillButton: fillTool
        swipeToFillButton: swipeTool
        swipeToFill: swipeItem
    }

    // Where the bars go: the whole width upright, the right-hand column in landscape.
    Item {
        id: side
        x: screen.width - width
        width: screen.sideWidth
        height: screen.height
    }

    // Top bar.
    Item {
        id: topBar
        objectName: "topBar"
        // Done shows its icon alone where its caption would crowd the other buttons.
        readonly property bool compact: width < 400 * Theme.unit
        anchors { left: side.left; right: side.right; top: parent.top }
        height: 60 * Theme.unit
        Row {
            anchors { left: parent.left; leftMargin: 4 * Theme.unit; verticalCenter: parent.verticalCenter }
            TopButton { objectName: "homeButton"; accessibleName: "Home"; glyph: Theme.icon("home"); onClicked: gamePlay.HomeButonPressed() }
            TopButton { id: undoButton; objectName: "undoButton"; accessibleName: "Undo"; glyph: Theme.icon("undo") }
            TopButton { id: redoButton; objectName: "redoButton"; accessibleName: "Redo"; glyph: Theme.icon("redo") }
            UndoActiveButtonController { canvas: drawingCanvas; button: undoButton }
            RedoActiveButtonController { canvas: drawingCanvas; button: redoButton }
        }
        Row {
            anchors { right: parent.right; rightMargin: 6 * Theme.unit; verticalCenter: parent.verticalCenter }
            spacing: topBar.compact ? 0 : 4 * Theme.unit
            TopButton {
                id: fullScreenButton; objectName: "fullScreenButton"
                accessibleName: fullScreen.fullScreen ? "Leave full screen" : "Full screen"
                glyph: Theme.icon(fullScreen.fullScreen ? "fullscreen_exit" : "fullscreen")
                FullScreenButtonController { id: fullScreen; button: fullScreenButton }
            }
            TopButton { objectName: "resetButton"; accessibleName: "Start again"; glyph: Theme.icon("restart_alt"); onClicked: gamePlay.ResetPressed() }
            T.AbstractButton {
                id: doneButton
                objectName: "doneButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: topBar.compact ? 48 * Theme.unit : 104 * Theme.unit
                implicitHeight: 48 * Theme.unit
                Accessible.name: "Done"
                PvFocusRing {}
                onClicked: gamePlay.DoneButtonPressed()
                // The pill is drawn a little smaller than the button, whose whole square takes taps.
                topInset: 3 * Theme.unit; bottomInset: 3 * Theme.unit
                leftInset: 2 * Theme.unit; rightInset: 2 * Theme.unit
                background: Rectangle {
                    radius: height / 2
                    color: doneButton.down ? Theme.accentPressed : Theme.accent
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 6 * Theme.unit
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Theme.icon("done"); font.family: Theme.iconFont; font.pixelSize: 20 * Theme.unit
                            color: Theme.onAccent
                        }
                        Text {
                            visible: !topBar.compact
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Done"; font.family: Theme.textFont; font.pixelSize: Theme.bodySize
                            font.weight: Font.DemiBold; color: Theme.onAccent
                        }
                    }
                }
            }
        }
    }

    // The page.
    Item {
        id: canvasArea
        objectName: "canvasArea"
        // Upright between the top bar and the slider; in landscape all the window left of the bars.
        x: 0
        y: screen.landscape ? 0 : topBar.height
        width: screen.landscape ? side.x : screen.width
        height: (screen.landscape ? screen.height - screen.bannerSpace : sliderRow.y) - y
        PvCard {
            id: pageCard
            objectName: "pageCard"
            padding: 0
            radius: 6 * Theme.unit
            CanvasItem {
                id: canvasItem
                objectName: "canvasItem"
                canvas: drawingCanvas
                width: pageCard.width; height: pageCard.height
                zoom: pageZoom.scale
                pan: pageZoom.offset
            }
        }
        RectToCanvasPosition { rectangle: canvasArea; page: pageCard; view: pageZoom; margin: 6 * Theme.unit }
        // One finger pans a zoomed page unless the brush draws along the finger.
        PinchZoom {
            id: pageZoom
            objectName: "pageZoom"
            area: canvasItem
            oneFingerPan: line.currentBrush !== "Eraser Tool" && line.currentBrush.indexOf("Swipe") < 0
            onGestureStarted: canvasItem.CancelPointer()
        }
    }

    // The shade slider (solid colours) or the eraser's size.
    Item {
        id: sliderRow
        objectName: "sliderRow"
        anchors { left: side.left; right: side.right; bottom: swatchBar.top }
        height: 50 * Theme.unit
        Row {
            visible: line.shadeSliderVisible
            anchors.centerIn: parent
            spacing: 12 * Theme.unit
            Rectangle {
                id: currentSwatch
                anchors.verticalCenter: parent.verticalCenter
                width: 30 * Theme.unit; height: width; radius: width / 2
                color: line.currentColor
                border.width: 2 * Theme.unit; border.color: "white"
            }
            Item {
                width: sliderRow.width - 110 * Theme.unit; height: 44 * Theme.unit
                Rectangle {
                    id: shadeBar
                    property color lowerColor: shadeColours.lowerColor
                    property color upperColor: shadeColours.upperColor
                    anchors.verticalCenter: parent.verticalCenter
                    x: 13 * Theme.unit; width: parent.width - 26 * Theme.unit; height: 12 * Theme.unit; radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: shadeBar.lowerColor }
                        GradientStop { position: 1; color: shadeBar.upperColor }
                    }
                }
                T.Slider {
                    id: shade
                    objectName: "shadeSlider"
                    anchors.fill: parent
                    from: 0.1; to: 0.9
                    Accessible.name: "Shade"
                    PvFocusRing { radius: height / 2 }
                    value: line.shade
                    onMoved: line.shade = value
                    background: Item {}
                    handle: Rectangle {
                        x: shade.leftPadding + shade.visualPosition * (shade.availableWidth - width)
                        y: shade.topPadding + shade.availableHeight / 2 - height / 2
                        width: 26 * Theme.unit; height: width; radius: width / 2
                        color: line.currentColor
                        border.width: 3 * Theme.unit; border.color: "white"
                    }
                }
                VornColorSliderWithCurrentColour { id: shadeColours; currentLineConfig: line }
            }
        }
        Row {
            visible: line.eraserSliderVisible
            anchors.centerIn: parent
            spacing: 12 * Theme.unit
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Theme.icon("auto_fix_normal"); font.family: Theme.iconFont; font.pixelSize: 22 * Theme.unit
                color: Theme.textMuted
            }
            PvSlider {
                objectName: "eraserSlider"
                accessibleName: "Eraser size"
                width: sliderRow.width - 120 * Theme.unit
                value: line.eraserSize
                onMoved: line.eraserSize = value
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: (8 + 20 * line.eraserSize) * Theme.unit; height: width; radius: width / 2
                color: "transparent"; border.width: 2 * Theme.unit; border.color: Theme.textMuted
            }
        }
    }

    // The chosen palette's swatches, custom colours first.
    Item {
        id: swatchBar
        objectName: "swatchBar"
        anchors { left: side.left; right: side.right; bottom: chooser.top }
        height: 62 * Theme.unit
        Row {
            id: swatchActions
            x: 4 * Theme.unit
            anchors.verticalCenter: parent.verticalCenter
            RoundAction {
                objectName: "addColorButton"; accessibleName: "Add colour"; glyph: Theme.icon("add")
                enabled: colorController.currentPaletteType === 1
                onClicked: colorController.MakeAddCustomColor()
            }
            RoundAction { objectName: "recentButton"; accessibleName: "Last palette"; glyph: Theme.icon("history"); onClicked: colorController.RecentPalletePressed() }
            RoundAction {
                objectName: "paletteChooserButton"; accessibleName: "Palettes"; glyph: Theme.icon("grid_view")
                highlighted: chooser.shown; onClicked: gamePlay.ColorSelectionTapped()
            }
        }
        Flickable {
            anchors { left: swatchActions.right; leftMargin: 2 * Theme.unit; right: parent.right; top: parent.top; bottom: parent.bottom }
            clip: true
            contentWidth: swatchRow.width + 12 * Theme.unit
            flickableDirection: Flickable.HorizontalFlick
            Row { id: swatchRow; objectName: "swatchRow"; y: 8 * Theme.unit; spacing: 2 * Theme.unit }
        }
    }

    // The palettes, by kind: solid, gradient, pattern, glitter. Upright one row that scrolls
    // sideways; in landscape a grid that fills the panel's free height and scrolls down.
    ScreenElement {
        id: chooser
        objectName: "paletteChooser"
        elementName: "Palettes"
        category: "Drawing"
        startShown: true
        transition: ScreenElement.Fade
        anchors { left: side.left; right: side.right; bottom: toolBar.top }
        height: screen.landscape
            ? Math.max(84 * Theme.unit, toolBar.y - topBar.height - sliderRow.height - swatchBar.height)
            : 84 * Theme.unit
        Rectangle { anchors.fill: parent; color: Qt.darker(Theme.background, 1.03) }
        Flickable {
            id: chooserView
            anchors.fill: parent
            clip: true
            contentWidth: cardRow.width + 20 * Theme.unit
            contentHeight: cardRow.height + 14 * Theme.unit
            flickableDirection: screen.landscape ? Flickable.VerticalFlick : Flickable.HorizontalFlick
            // Upright the cards run down a row one card tall, so each starts a new column.
            // In landscape as many whole columns as fit, centred.
            Flow {
                id: cardRow
                objectName: "paletteRow"
                readonly property real cell: 124 * Theme.unit + spacing
                readonly property int columns: Math.max(1, Math.floor((chooserView.width - 20 * Theme.unit + spacing) / cell))
                x: screen.landscape ? (chooserView.width - width) / 2 : 10 * Theme.unit
                y: 7 * Theme.unit
                spacing: 8 * Theme.unit
                flow: screen.landscape ? Flow.LeftToRight : Flow.TopToBottom
                width: screen.landscape ? columns * cell - spacing : implicitWidth
                height: screen.landscape ? implicitHeight : 70 * Theme.unit
            }
        }
    }

    // The previous palette, shown by the recent button over the swatches.
    Item {
        id: recentStrip
        visible: colorController.recentActive && line.recentPaletteVisible
        anchors { left: side.left; right: side.right; bottom: swatchBar.top; margins: 8 * Theme.unit }
        height: 62 * Theme.unit
        Rectangle {
            anchors.fill: parent
            radius: Theme.cardRadius
            color: Theme.surface
            border.width: 1
            border.color: Theme.divider
            // What the strip is: the palette used before this one, by name.
            Column {
                id: recentLabel
                x: 12 * Theme.unit; width: 84 * Theme.unit
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: "Last palette"; font.family: Theme.textFont; font.pixelSize: Theme.captionSize
                    color: Theme.textMuted
                }
                Text {
                    objectName: "recentPaletteName"
                    width: parent.width; elide: Text.ElideRight
                    text: colorController.recentPaletteName; font.family: Theme.textFont
                    font.pixelSize: Theme.bodySize; font.weight: Font.DemiBold; color: Theme.text
                }
            }
            Flickable {
                anchors { left: recentLabel.right; leftMargin: 4 * Theme.unit; right: closeRecent.left; top: parent.top; bottom: parent.bottom }
                clip: true
                contentWidth: recentRow.width
                Row { id: recentRow; y: 8 * Theme.unit; spacing: 2 * Theme.unit }
            }
            RoundAction {
                id: closeRecent
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                accessibleName: "Close the last palette"
                glyph: Theme.icon("close")
                onClicked: colorController.HideRecentPalette()
            }
        }
    }

    // A tap beside the open "More" column closes it.
    MouseArea {
        anchors.fill: parent
        z: 1
        visible: toolBar.moreOpen
        onClicked: toolBar.moreOpen = false
    }

    // The tools; those that do not fit fold into "More".
    FoldingToolBar {
        id: toolBar
        objectName: "toolBar"
        z: moreOpen ? 2 : 0
        anchors { left: side.left; right: side.right; bottom: parent.bottom; bottomMargin: screen.bannerSpace }
        height: 66 * Theme.unit
        BrushToolsController { id: tools }
        BrushToolButton {
            // Names the fill in use, so that a question about switching fills makes sense.
            id: fillButton; objectName: "fillTool"
            glyph: Theme.icon(line.currentBrush === "Gradient Fill" ? "gradient"
                              : line.currentBrush === "Texture Fill" ? "texture" : "format_color_fill")
            caption: line.currentBrush === "Gradient Fill" ? "Gradient"
                     : line.currentBrush === "Texture Fill" ? "Pattern" : "Fill"
            BrushToolsItem {}
            ChangeBrushOnClickControllerWithCheck {
                id: fillTool; lineConfig: line; brush: "Coloring Fill"; toggle: fillButton
                solidBrush: "Coloring Fill"; gradientBrush: "Gradient Fill"; patternBrush: "Texture Fill"
            }
        }
        BrushToolButton {
            id: swipeButton; objectName: "swipeTool"; glyph: Theme.icon("gesture"); caption: "Swipe"
            BrushToolsItemCustom { id: swipeItem }
            ChangeBrushOnClickControllerSwipeToFillButton {
                id: swipeTool; lineConfig: line; brush: "Swipe Fill Solid Color"; toggle: swipeButton
                bucketFillButton: fillButton
            }
            onClicked: colorController.SwipeFillPressed()
        }
        BrushToolButton {
            id: eraserButton; objectName: "eraserTool"; glyph: Theme.icon("auto_fix_normal"); caption: "Eraser"
            BrushToolsItem {}
            ChangeBrushOnClickController { lineConfig: line; brush: "Eraser Tool"; toggle: eraserButton }
        }
        BrushToolButton {
            id: magnifierButton; objectName: "magnifierTool"; glyph: Theme.icon("zoom_in"); caption: "Loupe"
            BrushToolsItem {}
            ChangeBrushOnClickController { lineConfig: line; brush: "Magnifier"; toggle: magnifierButton }
        }
        BrushToolButton {
            objectName: "colorWheelTool"; glyph: Theme.icon("palette"); caption: "Wheel"; checkable: false
            onClicked: gamePlay.ColorWheelPressed()
        }
        BrushToolButton {
            objectName: "musicTool"; glyph: Theme.icon("music_note"); caption: "Music"; checkable: false
            onClicked: gamePlay.MusicButtonPressed()
        }
        BrushToolButton {
            objectName: "tutorialTool"; glyph: Theme.icon("ondemand_video"); caption: "Help"; checkable: false
            onClicked: gamePlay.TutorialButtonPressed()
        }
    }

    // The colour wheel, over a dimmed screen.
    ScreenElement {
        id: wheelElement
        elementName: "Color Palette"
        modal: true
        category: "Drawing"
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            color: Theme.backdrop
            MouseArea { anchors.fill: parent; onClicked: wheelElement.hide() }
        }
        PvCard {
            id: wheelCard
            objectName: "wheelCard"
            anchors.centerIn: parent
            // On a short window the wheel shrinks so that the card keeps inside it.
            width: Math.min(320 * Theme.unit, screen.width - 2 * Theme.spacing)
            height: wheelColumn.height + 2 * padding
            Column {
                id: wheelColumn
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacing
                PvTitle { anchors.horizontalCenter: parent.horizontalCenter; text: "Pick a colour" }
                ColorWheel {
                    objectName: "colorWheel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(0, Math.min(250 * Theme.unit, wheelCard.width - 40 * Theme.unit,
                                                screen.height - 2 * Theme.spacing - 180 * Theme.unit))
                    height: width
                    lineConfig: line
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.spacing
                    PvButton {
                        objectName: "addWheelColorButton"; text: "Add to swatches"
                        onClicked: { colorController.MakeAddCustomColor(); wheelElement.hide() }
                    }
                    PvButton { text: "Close"; onClicked: wheelElement.hide() }
                }
            }
        }
    }

    component TopButton: T.AbstractButton {
        id: top
        property string glyph
        property string accessibleName
        implicitWidth: 48 * Theme.unit; implicitHeight: 48 * Theme.unit
        opacity: enabled ? 1 : 0.35
        Accessible.name: accessibleName
        PvFocusRing {}
        background: Rectangle { radius: width / 2; color: top.down ? Theme.accentSoft : "transparent" }
        contentItem: Text {
            text: top.glyph; font.family: Theme.iconFont; font.pixelSize: 26 * Theme.unit; color: Theme.text
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
    }

    component RoundAction: T.AbstractButton {
        id: action
        property string glyph
        property bool highlighted: false
        property string accessibleName
        // A 40 unit circle in a 48 unit square that takes the taps.
        implicitWidth: 48 * Theme.unit; implicitHeight: 48 * Theme.unit
        topInset: 4 * Theme.unit; bottomInset: 4 * Theme.unit; leftInset: 4 * Theme.unit; rightInset: 4 * Theme.unit
        opacity: enabled ? 1 : 0.35
        Accessible.name: accessibleName
        PvFocusRing {}
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        background: Rectangle {
            radius: width / 2
            color: action.highlighted ? Theme.accent : (action.down ? Theme.accentSoft : Theme.surface)
            border.width: action.highlighted ? 0 : 1
            border.color: Theme.divider
        }
        contentItem: Text {
            text: action.glyph; font.family: Theme.iconFont; font.pixelSize: 20 * Theme.unit
            color: action.highlighted ? Theme.onAccent : Theme.text
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
    }
}
