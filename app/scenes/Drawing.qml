import QtQuick
import Plumvale.Ui
import Plumvale.App

Rectangle {
    color: Theme.background

    GameManager {}
    VornGameManager {}
    SystemEventCannon {}
    AnalyticsManager {}

    PvText { anchors.centerIn: parent; text: "Drawing"; color: Theme.textMuted }

    UiUtilitiesLayer {}
}
