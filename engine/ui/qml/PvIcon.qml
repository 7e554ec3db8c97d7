import QtQuick
import Plumvale.Engine.Ui

// A Material Design icon by name ("home", "share"), drawn as a glyph of the icon font.
Text {
    property string name
    property real size: Theme.iconSize
    text: Theme.icon(name)
    font.family: Theme.iconFont
    font.pixelSize: size
    color: Theme.text
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
