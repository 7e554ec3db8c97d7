import QtQuick
import Plumvale.Engine.Ui

// A heading in the rounded title face.
PvText {
    font.family: Theme.titleFont
    font.pixelSize: Theme.titleSize
    font.weight: Font.Bold
}
