import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Coloring

// One entry of the palette chooser: the palette's name over four of its swatches, with a badge
// for its kind. Made by the palette controller from its templates, hidden until set up.
Item {
    id: card
    property string kindGlyph
    readonly property bool current: typeItem.ctrl !== null && typeItem.paletteName !== ""
                                    && typeItem.ctrl.currentPaletteName === typeItem.paletteName
    width: 124 * Theme.unit
    height: 70 * Theme.unit
    visible: false
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: label.text + " palette"
    Accessible.checkable: true
    Accessible.checked: current
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            typeItem.ClickMe()
            event.accepted = true
        }
    }
    PvFocusRing { radius: Theme.cardRadius + gap }

    ColorTypeItem {
        id: typeItem
        colors: [p0, p1, p2, p3]
        txtColorName: label
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.cardRadius
        color: card.current ? Theme.accentSoft : Theme.surface
        border.width: card.current ? 2 : 1
        border.color: card.current ? Theme.accent : Theme.divider
    }
    Row {
        x: 10 * Theme.unit; y: 10 * Theme.unit
        spacing: -5 * Theme.unit
        SwatchImage { id: p0; width: 26 * Theme.unit; height: width }
        SwatchImage { id: p1; width: 26 * Theme.unit; height: width }
        SwatchImage { id: p2; width: 26 * Theme.unit; height: width }
        SwatchImage { id: p3; width: 26 * Theme.unit; height: width }
    }
    Text {
        visible: card.kindGlyph !== ""
        anchors { right: parent.right; top: parent.top; margins: 8 * Theme.unit }
        text: card.kindGlyph
        font.family: Theme.iconFont
        font.pixelSize: 16 * Theme.unit
        color: card.current ? Theme.accent : Theme.textMuted
    }
    Text {
        id: label
        x: 12 * Theme.unit
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 9 * Theme.unit
        width: parent.width - 20 * Theme.unit
        elide: Text.ElideRight
        font.family: Theme.textFont
        font.pixelSize: Math.round(13 * Theme.unit)
        font.weight: card.current ? Font.DemiBold : Font.Normal
        color: card.current ? Theme.accent : Theme.text
    }
    MouseArea {
        anchors.fill: parent
        onClicked: typeItem.ClickMe()
    }
}
