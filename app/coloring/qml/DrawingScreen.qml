import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Core
import Plumvale.Coloring

// The colouring screen: the page on its canvas, the top bar (Home, undo and redo, reset, Done),
// the shade or eraser-size slider, the swatches of the chosen palette, the palette chooser and
// the bottom tool bar. Space is left at the bottom for the banner advert.
Item {
    id: screen
    property real bannerSpace: height > 720 ? 90 : 50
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
            width: 46; height: 46; ringColor: Theme.accent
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

    // Top bar.
    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 60
        Row {
            anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
            spacing: 2
            TopButton { objectName: "homeButton"; accessibleName: "Home"; glyph: Theme.icon("home"); onClicked: gamePlay.HomeButonPressed() }
            TopButton { id: undoButton; objectName: "undoButton"; accessibleName: "Undo"; glyph: Theme.icon("undo") }
            TopButton { id: redoButton; objectName: "redoButton"; accessibleName: "Redo"; glyph: Theme.icon("redo") }
            UndoActiveButtonController { canvas: drawingCanvas; button: undoButton }
            RedoActiveButtonController { canvas: drawingCanvas; button: redoButton }
        }
        Row {
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 8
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
                implicitWidth: 104; implicitHeight: 42
                Accessible.name: "Done"
                PvFocusRing {}
                onClicked: gamePlay.DoneButtonPressed()
                background: Rectangle { radius: 21; color: doneButton.down ? Theme.accentPressed : Theme.accent }
                contentItem: Row {
                    spacing: 6
                    leftPadding: 16
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Theme.icon("done"); font.family: Theme.iconFont; font.pixelSize: 20; color: Theme.onAccent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Done"; font.family: Theme.textFont; font.pixelSize: Theme.bodySize
                        font.weight: Font.DemiBold; color: Theme.onAccent
                    }
                }
            }
        }
    }

    // The page.
    Item {
        id: canvasArea
        objectName: "canvasArea"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: sliderRow.top }
        PvCard {
            id: pageCard
            objectName: "pageCard"
            padding: 0
            radius: 6
            CanvasItem {
                id: canvasItem
                objectName: "canvasItem"
                canvas: drawingCanvas
                width: pageCard.width; height: pageCard.height
                zoom: pageZoom.scale
                pan: pageZoom.offset
            }
        }
        RectToCanvasPosition { rectangle: canvasArea; page: pageCard; view: pageZoom; margin: 6 }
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
        anchors { left: parent.left; right: parent.right; bottom: swatchBar.top }
        height: 50
        Row {
            visible: line.shadeSliderVisible
            anchors.centerIn: parent
            spacing: 12
            Rectangle {
                id: currentSwatch
                anchors.verticalCenter: parent.verticalCenter
                width: 30; height: 30; radius: 15
                color: line.currentColor
                border.width: 2; border.color: "white"
            }
            Item {
                width: screen.width - 110; height: 44
                Rectangle {
                    id: shadeBar
                    property color lowerColor: shadeColours.lowerColor
                    property color upperColor: shadeColours.upperColor
                    anchors.verticalCenter: parent.verticalCenter
                    x: 13; width: parent.width - 26; height: 12; radius: 6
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
                        width: 26; height: 26; radius: 13
                        color: line.currentColor
                        border.width: 3; border.color: "white"
                    }
                }
                VornColorSliderWithCurrentColour { id: shadeColours; currentLineConfig: line }
            }
        }
        Row {
            visible: line.eraserSliderVisible
            anchors.centerIn: parent
            spacing: 12
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Theme.icon("auto_fix_normal"); font.family: Theme.iconFont; font.pixelSize: 22; color: Theme.textMuted
            }
            PvSlider {
                objectName: "eraserSlider"
                accessibleName: "Eraser size"
                width: screen.width - 120
                value: line.eraserSize
                onMoved: line.eraserSize = value
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8 + 20 * line.eraserSize; height: width; radius: width / 2
                color: "transparent"; border.width: 2; border.color: Theme.textMuted
            }
        }
    }

    // The chosen palette's swatches, custom colours first.
    Item {
        id: swatchBar
        anchors { left: parent.left; right: parent.right; bottom: chooser.top }
        height: 62
        Row {
            id: swatchActions
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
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
            anchors { left: swatchActions.right; leftMargin: 6; right: parent.right; top: parent.top; bottom: parent.bottom }
            clip: true
            contentWidth: swatchRow.width + 12
            flickableDirection: Flickable.HorizontalFlick
            Row { id: swatchRow; objectName: "swatchRow"; y: 8; spacing: 2 }
        }
    }

    // The palettes, by kind: solid, gradient, pattern, glitter.
    ScreenElement {
        id: chooser
        elementName: "Palettes"
        category: "Drawing"
        startShown: true
        transition: ScreenElement.Fade
        anchors { left: parent.left; right: parent.right; bottom: toolBar.top }
        height: 84
        Rectangle { anchors.fill: parent; color: Qt.darker(Theme.background, 1.03) }
        Flickable {
            anchors.fill: parent
            clip: true
            contentWidth: cardRow.width + 20
            flickableDirection: Flickable.HorizontalFlick
            Row { id: cardRow; objectName: "paletteRow"; x: 10; y: 7; spacing: 8 }
        }
    }

    // The previous palette, shown by the recent button over the swatches.
    Item {
        id: recentStrip
        visible: colorController.recentActive && line.recentPaletteVisible
        anchors { left: parent.left; right: parent.right; bottom: swatchBar.top; margins: 8 }
        height: 62
        Rectangle {
            anchors.fill: parent
            radius: Theme.cardRadius
            color: Theme.surface
            border.width: 1
            border.color: Theme.divider
            // What the strip is: the palette used before this one, by name.
            Column {
                id: recentLabel
                x: 12; width: 84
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
                anchors { left: recentLabel.right; leftMargin: 4; right: closeRecent.left; top: parent.top; bottom: parent.bottom }
                clip: true
                contentWidth: recentRow.width
                Row { id: recentRow; y: 8; spacing: 2 }
            }
            RoundAction {
                id: closeRecent
                anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                accessibleName: "Close the last palette"
                glyph: Theme.icon("close")
                onClicked: colorController.HideRecentPalette()
            }
        }
    }

    // The tools.
    Rectangle {
        id: toolBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: screen.bannerSpace }
        height: 66
        color: Theme.surface
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.divider }
        BrushToolsController { id: tools }
        Row {
            anchors.centerIn: parent
            spacing: 2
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
    }

    // The colour wheel, over a dimmed screen.
    ScreenElement {
        id: wheelElement
        elementName: "Color Palette"
        category: "Drawing"
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            color: Theme.backdrop
            MouseArea { anchors.fill: parent; onClicked: wheelElement.hide() }
        }
        PvCard {
            anchors.centerIn: parent
            width: 320; height: 430
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacing
                PvTitle { anchors.horizontalCenter: parent.horizontalCenter; text: "Pick a colour" }
                ColorWheel { objectName: "colorWheel"; width: 250; height: 250; lineConfig: line }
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
        implicitWidth: 46; implicitHeight: 46
        opacity: enabled ? 1 : 0.35
        Accessible.name: accessibleName
        PvFocusRing {}
        background: Rectangle { radius: 23; color: top.down ? Theme.accentSoft : "transparent" }
        contentItem: Text {
            text: top.glyph; font.family: Theme.iconFont; font.pixelSize: 26; color: Theme.text
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
    }

    component RoundAction: T.AbstractButton {
        id: action
        property string glyph
        property bool highlighted: false
        property string accessibleName
        implicitWidth: 40; implicitHeight: 40
        opacity: enabled ? 1 : 0.35
        Accessible.name: accessibleName
        PvFocusRing {}
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        background: Rectangle {
            radius: 20
            color: action.highlighted ? Theme.accent : (action.down ? Theme.accentSoft : Theme.surface)
            border.width: action.highlighted ? 0 : 1
            border.color: Theme.divider
        }
        contentItem: Text {
            text: action.glyph; font.family: Theme.iconFont; font.pixelSize: 20
            color: action.highlighted ? Theme.onAccent : Theme.text
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
    }
}
