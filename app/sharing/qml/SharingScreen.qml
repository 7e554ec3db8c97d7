pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Core
import Plumvale.Sharing

// The finished artwork on a square card — its colours under their lines, inset by a mat that a
// frame can fill — with the finish popup under it (beside it on a wide screen). "Edit" in the
// popup swaps it for the strips of filters, textures, line colours and frames; "Finish" takes
// a new capture and brings the popup back. Space is left at the bottom for the banner advert.
Item {
    id: screen
    property real bannerSpace: height > 720 ? 90 : 50
    readonly property bool landscape: width > height * 1.1
    // The mat around the artwork, as a part of the card's width; the frames are drawn to fill it.
    readonly property real frameBorder: 0.08
    property alias controller: controller
    property alias popup: endPopup

    SharingController {
        id: controller
        bgLayer: colourLayer
        outlineLayer: lineLayer
        frameLayer: frameLayer
        panelLayer: panel
        artworkView: card
        effectsScrolls: [filterStrip, textureStrip, lineStrip, frameStrip]
        effectToggles: [mono, sepia, warm, cool, vivid, faded, vignette, glow, paper, weave]
        lineToggles: [blackLines, plumLines, brownLines, navyLines, goldLines, greyLines]
        onArtworkShown: endPopup.AnimatedIn()
    }
    ScreenToTexSharing { id: capture; userCamera: panel }
    VornGameEndPopUI {
        id: endPopup
        sharingController: controller
        frameImage: frameLayer
        outlineImage: artwork
    }
    VornFrameScrollView {
        id: frames
        allFrames: [wood.cell, gold.cell, plum.cell, dots.cell, stitch.cell]
        frameImage: frameLayer
    }
    ToggleGroup { id: tabGroup }
    ToggleGroup { id: effectGroup }
    ToggleGroup { id: lineGroup }
    ToggleGroup { id: frameGroup }

    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 60 * Theme.unit
        PvIconButton {
            objectName: "backDrawingButton"
            anchors { left: parent.left; leftMargin: 6 * Theme.unit; verticalCenter: parent.verticalCenter }
            iconName: "arrow_back"
            accessibleName: "Back"
            onClicked: controller.BackDrawing()
        }
        PvTitle {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 4 * Theme.touchTarget)
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            text: "Your artwork"
        }
        PvIconButton {
            objectName: "homeButton"
            anchors { right: parent.right; rightMargin: 6 * Theme.unit; verticalCenter: parent.verticalCenter }
            iconName: "home"
            onClicked: controller.DoneToHome()
        }
    }

    Item {
        id: stage
        // Upright, the controls under the artwork take what they need, up to half the room.
        readonly property real room: screen.height - topBar.height - screen.bannerSpace
        readonly property real controlsNeed: Math.max(editing.implicitHeight + 2 * Theme.spacing, endPanel.neededHeight)
        y: topBar.height
        width: screen.landscape ? screen.width * 0.56 : screen.width
        height: screen.landscape ? room : Math.min(screen.width, room - Math.min(controlsNeed, room / 2))
        PvCard {
            id: card
            padding: 0
            radius: 4 * Theme.unit
            anchors.centerIn: parent
            width: Math.min(stage.width, stage.height) - 2 * Theme.spacingLarge
            height: width
            // Everything under the panel is the artwork as it is captured; the controller keeps
            // the panel square.
            Item {
                id: panel
                objectName: "artworkPanel"
                width: card.width
                Item {
                    id: artwork
                    objectName: "artworkView"
                    anchors.fill: parent
                    anchors.margins: panel.width * screen.frameBorder
                    EffectLayer { id: colourLayer; objectName: "artworkColours"; anchors.fill: parent }
                    SpriteImage { id: lineLayer; objectName: "artworkLines"; anchors.fill: parent }
                }
                SpriteImage { id: frameLayer; objectName: "frameLayer"; anchors.fill: parent; opacity: 0 }
            }
        }
    }

    Item {
        id: controls
        x: screen.landscape ? stage.width : 0
        y: screen.landscape ? topBar.height : stage.y + stage.height
        width: screen.width - x
        height: screen.height - y - screen.bannerSpace

        Column {
            id: editing
            objectName: "editingControls"
            anchors { fill: parent; margins: Theme.spacing }
            // Under the finish popup nothing of them shows, however wide the window.
            visible: !endPanel.shown
            spacing: Theme.spacing

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacingSmall
                component EffectsTab: PvChip {
                    required property int number
                    objectName: "effectsTab" + number
                    group: tabGroup
                    onClicked: controller.EffectsTogglesPressed(number)
                }
                EffectsTab { number: 0; text: "Filters"; checked: true }
                EffectsTab { number: 1; text: "Textures" }
                EffectsTab { number: 2; text: "Lines" }
                EffectsTab { number: 3; text: "Frames" }
            }

            Item {
                width: parent.width
                height: 88 * Theme.unit
                TileStrip {
                    id: filterStrip
                    anchors.fill: parent
                    EffectTile { objectName: "originalColours"; text: "Original"; iconName: "filter_none"; group: effectGroup; checked: true }
                    EffectTile {
                        id: mono; objectName: "monoEffect"; text: "Mono"; iconName: "photo_filter"; group: effectGroup
                        swatchColor: "#d9d6dc"; glyphColor: "#4a4550"
                        EffectCoppier { id: monoCopy; target: colourLayer; effect: ToneEffect { saturation: 0; contrast: 1.1 } }
                        onCheckedChanged: monoCopy.SetEffect(checked)
                    }
                    EffectTile {
                        id: sepia; objectName: "sepiaEffect"; text: "Sepia"; iconName: "photo_filter"; group: effectGroup
                        swatchColor: "#ead8bd"; glyphColor: "#7a5a2e"
                        EffectCoppier { id: sepiaCopy; target: colourLayer; effect: ToneEffect { sepia: 0.9 } }
                        onCheckedChanged: sepiaCopy.SetEffect(checked)
                    }
                    EffectTile {
                        id: warm; objectName: "warmEffect"; text: "Warm"; iconName: "photo_filter"; group: effectGroup
                        swatchColor: "#fbd9c0"; glyphColor: "#b4532a"
                        EffectCoppier { id: warmCopy; target: colourLayer; effect: ToneEffect { warmth: 0.6; saturation: 1.1 } }
                        onCheckedChanged: warmCopy.SetEffect(checked)
                    }
                    EffectTile {
                        id: cool; objectName: "coolEffect"; text: "Cool"; iconName: "photo_filter"; group: effectGroup
                        swatchColor: "#cfe2f3"; glyphColor: "#2d5f8f"
                        EffectCoppier { id: coolCopy; target: colourLayer; effect: ToneEffect { warmth: -0.6 } }
                        onCheckedChanged: coolCopy.SetEffect(checked)
                    }
                    EffectTile {
                        id: vivid; objectName: "vividEffect"; text: "Vivid"; iconName: "auto_awesome"; group: effectGroup
                        swatchColor: "#f6cfe4"; glyphColor: "#a12a6e"
                        EffectCoppier { id: vividCopy; target: colourLayer; effect: ToneEffect { saturation: 1.45; contrast: 1.12 } }
                        onCheckedChanged: vividCopy.SetEffect(checked)
                    }
                    EffectTile {
                        id: faded; objectName: "fadedEffect"; text: "Faded"; iconName: "photo_filter"; group: effectGroup
                        swatchColor: "#ece6df"; glyphColor: "#7d7268"
                        EffectCoppier { id: fadedCopy; target: colourLayer; effect: ToneEffect { fade: 0.18; saturation: 0.75; contrast: 0.9 } }
                        onCheckedChanged: fadedCopy.SetEffect(checked)
                    }
                }
                TileStrip {
                    id: textureStrip
                    anchors.fill: parent
                    visible: false
                    EffectTile { objectName: "originalSurface"; text: "Original"; iconName: "filter_none"; group: effectGroup }
                    EffectTile {
                        id: vignette; objectName: "vignetteEffect"; text: "Vignette"; iconName: "blur_on"; group: effectGroup
                        swatchColor: "#d8d2dc"; glyphColor: "#3b3440"
                        EffectCoppier { id: vignetteCopy; target: colourLayer; effect: VignetteEffect {} }
                        onCheckedChanged: vignetteCopy.SetEffect(checked)
                    }
                    EffectTile {
                        id: glow; objectName: "glowEffect"; text: "Glow"; iconName: "auto_awesome"; group: effectGroup
                        swatchColor: "#fff3d6"; glyphColor: "#c08a1e"
                        EffectCoppier { id: glowCopy; target: colourLayer; effect: VignetteEffect { color: "white"; strength: 0.75; radius: 0.3 } }
                        onCheckedChanged: glowCopy.SetEffect(checked)
                    }
                    EffectTile {
                        id: paper; objectName: "paperEffect"; text: "Paper"; iconName: "texture"; group: effectGroup
                        swatchColor: "#efe7da"; glyphColor: "#8a7659"
                        EffectCoppier { id: paperCopy; target: colourLayer; effect: GrainEffect { surface: GrainEffect.Paper; amount: 0.2 } }
                        onCheckedChanged: paperCopy.SetEffect(checked)
                    }
                    EffectTile {
                        id: weave; objectName: "canvasEffect"; text: "Canvas"; iconName: "texture"; group: effectGroup
                        swatchColor: "#e4ddd0"; glyphColor: "#6f6450"
                        EffectCoppier { id: weaveCopy; target: colourLayer; effect: GrainEffect { surface: GrainEffect.Canvas; amount: 0.16; scale: 0.006 } }
                        onCheckedChanged: weaveCopy.SetEffect(checked)
                    }
                }
                TileStrip {
                    id: lineStrip
                    anchors.fill: parent
                    visible: false
                    component LineTile: EffectTile {
                        id: lineTile
                        property color lineColour
                        group: lineGroup
                        iconName: "line_style"
                        swatchColor: Theme.surface
                        glyphColor: lineColour
                        onClicked: if (checked) controller.SetLineColour(lineColour)
                    }
                    LineTile { id: blackLines; objectName: "blackLines"; text: "Black"; lineColour: "#000000"; checked: true }
                    LineTile { id: plumLines; objectName: "plumLines"; text: "Plum"; lineColour: "#6a2c7a" }
                    LineTile { id: brownLines; objectName: "brownLines"; text: "Brown"; lineColour: "#5a3a22" }
                    LineTile { id: navyLines; objectName: "navyLines"; text: "Navy"; lineColour: "#1f3a68" }
                    LineTile { id: goldLines; objectName: "goldLines"; text: "Gold"; lineColour: "#b8860b" }
                    LineTile { id: greyLines; objectName: "greyLines"; text: "Grey"; lineColour: "#7a7a7a" }
                }
                TileStrip {
                    id: frameStrip
                    anchors.fill: parent
                    visible: false
                    component FrameTile: EffectTile {
                        id: frameTile
                        property alias style: picture.style
                        property alias cell: frameCell
                        group: frameGroup
                        swatchColor: "transparent"
                        // The picture the frame layer takes; the tile shows its top left corner.
                        FramePicture { id: picture; width: parent.width * 3; height: width; border: screen.frameBorder }
                        VornFrameCellUI { id: frameCell; mainImage: picture; btn: frameTile; frameImage: frameLayer }
                        onClicked: if (checked) { frameCell.ImageClicked(true); endPopup.ApplyFrame() }
                    }
                    EffectTile {
                        id: noFrame; objectName: "noFrame"; text: "None"; iconName: "filter_none"; group: frameGroup; checked: true
                        onClicked: { frames.FrameOffButtonPressed(); endPopup.RemoveFrame(); checked = true }
                    }
                    FrameTile { id: wood; objectName: "woodFrame"; text: "Wood"; style: FramePicture.Wood }
                    FrameTile { id: gold; objectName: "goldFrame"; text: "Gold"; style: FramePicture.Gold }
                    FrameTile { id: plum; objectName: "plumFrame"; text: "Plum"; style: FramePicture.Plum }
                    FrameTile { id: dots; objectName: "dotsFrame"; text: "Dots"; style: FramePicture.Dots }
                    FrameTile { id: stitch; objectName: "stitchedFrame"; text: "Stitched"; style: FramePicture.Stitched }
                }
            }

            PvButton {
                objectName: "finishEditingButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "check"
                text: "Finish"
                onClicked: controller.ShowArtwork()
            }
        }

        EndPanel {
            id: endPanel
            anchors.fill: parent
            popup: endPopup
        }
    }
}
