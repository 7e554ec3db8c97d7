pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Plumvale.Engine.Ui

// Every widget of the UI layer in the theme, for looking at and for screenshots.
Rectangle {
    id: gallery
    color: Theme.background
    width: 540
    height: 960

    Rectangle {
        id: appBar
        width: parent.width
        height: 64
        color: Theme.surface
        z: 2
        PvIconButton { id: menuButton; objectName: "galleryMenu"; iconName: "menu"; anchors.verticalCenter: parent.verticalCenter; x: 8 }
        PvTitle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: menuButton.right
            anchors.leftMargin: 8
            text: "Plumvale widgets"
            font.pixelSize: Theme.headlineSize
            color: Theme.accent
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            PvIconButton { iconName: "search" }
            PvIconButton { iconName: "more_vert" }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
    }

    Flickable {
        id: page
        objectName: "galleryScroll"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 2 * Theme.spacing
        clip: true

        Column {
            id: column
            x: Theme.spacing
            y: Theme.spacing
            width: page.width - 2 * Theme.spacing
            spacing: Theme.spacing

            Row {
                spacing: Theme.spacingSmall
                ToggleGroup { id: tabs }
                Repeater {
                    model: ["Library", "Animals", "Mandala", "Flowers"]
                    PvChip { required property string modelData; required property int index; text: modelData; group: tabs; checked: index === 0 }
                }
            }

            PvCard {
                width: parent.width
                height: textColumn.implicitHeight + 2 * padding
                Column {
                    id: textColumn
                    width: parent.width
                    spacing: Theme.spacingSmall
                    PvTitle { text: "Colour every day" }
                    PvText {
                        objectName: "galleryRichText"
                        width: parent.width
                        text: "Text with <b>bold</b>, <i>italic</i> and <font color=\"#7B3F8C\">plum</font> words."
                    }
                    PvText { width: parent.width; text: "Muted caption text"; color: Theme.textMuted; font.pixelSize: Theme.captionSize }
                }
            }

            PvCard {
                width: parent.width
                height: buttons.implicitHeight + 2 * padding
                Column {
                    id: buttons
                    width: parent.width
                    spacing: Theme.spacing
                    Flow {
                        width: parent.width
                        spacing: Theme.spacingSmall
                        PvButton { objectName: "galleryPrimary"; text: "Publish"; iconName: "share" }
                        PvButton { text: "Later"; primary: false }
                        PvButton { text: "Disabled"; enabled: false }
                        PvButton { text: "Delete"; destructive: true; primary: false; iconName: "delete" }
                    }
                    Row {
                        spacing: Theme.spacingSmall
                        PvIconButton { iconName: "undo" }
                        PvIconButton { iconName: "redo" }
                        PvIconButton { iconName: "brush"; highlighted: true }
                        PvIconButton { iconName: "format_paint" }
                        PvIconButton { iconName: "palette" }
                        PvIconButton { iconName: "zoom_in" }
                        PvIconButton { iconName: "home" }
                    }
                }
            }

            PvCard {
                width: parent.width
                height: form.implicitHeight + 2 * padding
                Column {
                    id: form
                    width: parent.width
                    spacing: Theme.spacingSmall
                    PvInputField { width: parent.width; placeholderText: "User name" }
                    PvInputField { width: parent.width; placeholderText: "Password"; text: "secret"; echoMode: TextInput.Password }
                    ToggleGroup { id: sounds; allowSwitchOff: true }
                    PvToggle { width: parent.width; text: "Music"; checked: true; group: sounds }
                    PvToggle { width: parent.width; text: "Effects"; group: sounds }
                    PvSlider { width: parent.width; value: 0.6 }
                }
            }

            PvCard {
                width: parent.width
                height: 96 + 2 * padding
                Row {
                    spacing: Theme.spacing
                    SpriteImage { objectName: "gallerySprite"; width: 96; height: 96; preserveAspect: true }
                    Column {
                        spacing: 6
                        PvTitle { text: "Palette"; font.pixelSize: Theme.bodySize }
                        ListView {
                            id: swatches
                            objectName: "gallerySwatches"
                            width: column.width - 96 - 3 * Theme.spacing - 2 * Theme.spacing
                            height: 48
                            orientation: ListView.Horizontal
                            spacing: 8
                            reuseItems: true
                            clip: true
                            model: 16
                            delegate: ScrollCell {
                                width: 40; height: 40
                                Rectangle {
                                    anchors.fill: parent
                                    radius: width / 2
                                    color: Qt.hsla(parent.index / 16, 0.55, 0.6, 1)
                                    border.width: parent.index === 2 ? 3 : 0
                                    border.color: Theme.accent
                                }
                            }
                        }
                    }
                }
            }

            PvCard {
                width: parent.width
                height: 170 + 2 * padding
                Column {
                    width: parent.width
                    spacing: Theme.spacingSmall
                    PagedView {
                        id: pages
                        objectName: "galleryPages"
                        width: parent.width
                        height: 140
                        model: 3
                        delegate: Rectangle {
                            required property int index
                            width: pages.width
                            height: pages.height
                            radius: Theme.cardRadius
                            color: [Theme.accentSoft, "#FCE7D6", "#DDF0E4"][index]
                            PvTitle { anchors.centerIn: parent; text: "Page " + (parent.index + 1); color: Theme.accent }
                        }
                    }
                    PageDots { anchors.horizontalCenter: parent.horizontalCenter; count: pages.count; current: pages.currentIndex }
                }
            }
        }
    }

    PvToast { objectName: "galleryToast"; elementName: "Toast"; category: "Gallery"; text: "Image Saved." }
    PvBusyIndicator { objectName: "galleryBusy"; elementName: "Busy"; category: "Gallery" }
    PvPopup {
        objectName: "galleryPopup"
        elementName: "Popup"
        category: "Gallery"
        title.text: "Save Image"
        content.text: "Would you like to save this image to your gallery ?"
        okButton.text: "Yes"
        cancelButton.text: "No"
    }
}
