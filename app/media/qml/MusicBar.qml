import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Media

// The music bar ("MusicBar"): a sheet at the bottom listing the backend's tracks, each with play
// and stop; taps beside it close it.
ScreenElement {
    id: root
    objectName: "musicBar"
    elementName: "MusicBar"
    modal: true
    category: "Utils"
    anchors.fill: parent
    scaleTarget: sheet
    z: 60
    onShowing: player.MakeAndShowMusic()

    VornMusicPlayerUI {
        id: player
        objectName: "musicPlayerUI"
        scrollRect: rows
        cellTemplate: Component { MusicCell {} }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        MouseArea { anchors.fill: parent; onClicked: root.hide() }
    }
    PvCard {
        id: sheet
        // Above the banner advert: 50 pixels tall on phones, 90 on taller screens.
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: (root.height > 720 ? 90 : 50) + Theme.spacing }
        width: Math.min(parent.width - 2 * Theme.spacing, 480)
        height: Math.min(header.height + list.contentHeight + 2 * padding + Theme.spacingSmall, parent.height * 0.55)
        MouseArea { anchors.fill: parent }  // taps on the sheet stay on it
        Item {
            id: header
            width: sheet.width - 2 * sheet.padding
            height: Theme.touchTarget
            PvIcon { id: headIcon; anchors.verticalCenter: parent.verticalCenter; name: "library_music"; color: Theme.accent }
            PvTitle {
                anchors { left: headIcon.right; leftMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter }
                text: "Music"
            }
            PvIconButton {
                objectName: "musicBarClose"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                iconName: "close"
                accessibleName: "Close the music"
                onClicked: root.hide()
            }
        }
        Flickable {
            id: list
            y: header.height + Theme.spacingSmall
            width: header.width
            height: sheet.height - 2 * sheet.padding - y
            contentHeight: rows.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column { id: rows; objectName: "musicRows"; width: list.width }
        }
        PvText {
            anchors.centerIn: list
            visible: player.rowCount === 0
            color: Theme.textMuted
            text: player.loading ? "Loading the tracks…" : "No music to play right now"
        }
    }
}
