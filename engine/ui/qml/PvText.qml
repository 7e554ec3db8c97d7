import QtQuick
import Plumvale.Engine.Ui

// Body text in the theme. Set rich text from C++ through TextRef.
Text {
    font.family: Theme.textFont
    font.pixelSize: Theme.bodySize
    color: Theme.text
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    linkColor: Theme.accent
}
