import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Media

// One track of the music bar: a note, the title over a thin download bar, and play or stop.
Item {
    id: cell
    objectName: "musicCell"
    width: parent ? parent.width : 320
    height: 64

    VornMusicCellUI {
        id: controller
        objectName: "musicCellUI"
        stopButton: stop
        playButton: play
        songTitle: title
        fillProgressBar: progress
    }

    Rectangle {
        id: badge
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        width: 40; height: 40; radius: 20
        color: stop.visible ? Theme.accent : Theme.accentSoft
        PvIcon { anchors.centerIn: parent; name: "music_note"; size: 22; color: stop.visible ? Theme.onAccent : Theme.accent }
    }
    PvText {
        id: title
        objectName: "songTitle"
        anchors { left: badge.right; leftMargin: Theme.spacing; right: play.left; rightMargin: Theme.spacingSmall }
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: progress.visible ? -6 : 0
        elide: Text.ElideRight
        font.weight: stop.visible ? Font.DemiBold : Font.Normal
    }
    // Fills from the left as the track arrives; hidden once the download is done.
    Rectangle {
        id: progress
        objectName: "trackProgress"
        property real fillAmount: controller.downloadProgress
        anchors { left: title.left; right: title.right; top: title.bottom; topMargin: 6 }
        height: 4; radius: 2
        color: Theme.divider
        visible: false
        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, progress.fillAmount))
            height: parent.height; radius: 2
            color: Theme.accent
        }
    }
    PvIconButton {
        id: play
        objectName: "playTrack"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        iconName: "play_arrow"
        accessibleName: "Play " + title.text
        onClicked: controller.PlayButtonPressed()
    }
    PvIconButton {
        id: stop
        objectName: "stopTrack"
        anchors.fill: play
        iconName: "stop"
        accessibleName: "Stop " + title.text
        highlighted: true
        visible: false
        onClicked: controller.StopButtonPressed()
    }
    Rectangle { anchors { left: title.left; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.divider }
}
