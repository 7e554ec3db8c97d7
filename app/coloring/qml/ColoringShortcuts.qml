import QtQuick
import QtQuick.Window
import Plumvale.Coloring

// The colouring screen's keys on a desktop: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, Ctrl+S
// saves the artwork, F11 turns full screen on and off. (Escape, the back key, is the screen's
// own.) The screen is the scene's DrawingScreen, found beside this item when not given.
Item {
    id: keys
    property var screen: {
        const siblings = parent ? parent.children : []
        for (let i = 0; i < siblings.length; ++i)
            if (siblings[i].objectName === "drawingScreen")
                return siblings[i]
        return null
    }
    readonly property DrawingCanvas canvas: screen ? screen.canvas : null

    Shortcut {
        sequences: ["Ctrl+Z"]
        enabled: keys.canvas !== null && keys.canvas.canUndo
        onActivated: keys.canvas.Undo()
    }
    Shortcut {
        sequences: ["Ctrl+Shift+Z", "Ctrl+Y"]
        enabled: keys.canvas !== null && keys.canvas.canRedo
        onActivated: keys.canvas.Redo()
    }
    Shortcut {
        sequences: ["Ctrl+S"]
        enabled: keys.canvas !== null
        onActivated: keys.canvas.StartSaveArtwork()
    }
    Shortcut {
        sequences: ["F11"]
        onActivated: {
            const window = keys.Window.window
            if (window)
                window.visibility = window.visibility === Window.FullScreen ? Window.Windowed : Window.FullScreen
        }
    }
}
