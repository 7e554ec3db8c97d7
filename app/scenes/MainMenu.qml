import QtQuick
import QtQuick.Controls.Basic
import Plumvale.Ui
import Plumvale.App

// The main menu. The category rows and their picture grids come with the catalogue screens; until
// then the categories the backend sent show as tabs over a grid of loading marks.
Rectangle {
    id: menu
    color: Theme.background

    GameManager { objectName: "gameManager" }
    VornGameManager {}
    SystemEventCannon {}
    AnalyticsManager {}
    ChangeScene { id: changeScene }

    readonly property var game: AppCore.gameManager
    readonly property var categories: game ? game.categoryNames : []
    property int selectedCategory: 0

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: Theme.surface
        z: 2
        PvTitle {
            objectName: "productName"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing
            text: AppCore.productName
            color: Theme.accent
            font.pixelSize: 28
        }
        PvIconButton {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingSmall
            iconName: "menu"
        }
    }

    ToggleGroup { id: categoryGroup }

    ListView {
        id: categoryTabs
        objectName: "categoryTabs"
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        height: 64
        orientation: ListView.Horizontal
        spacing: Theme.spacingSmall
        leftMargin: Theme.spacing
        rightMargin: Theme.spacing
        clip: true
        model: menu.categories
        delegate: PvChip {
            required property int index
            required property string modelData
            objectName: "categoryTab"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: modelData
            group: categoryGroup
            checked: index === menu.selectedCategory
            onClicked: menu.selectedCategory = index
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: categoryTabs.bottom }
        height: 1
        color: Theme.divider
    }

    GridView {
        id: grid
        anchors {
            left: parent.left; right: parent.right; top: categoryTabs.bottom; bottom: tabBar.top
            leftMargin: Theme.spacing - 6; rightMargin: Theme.spacing - 6; topMargin: Theme.spacing
        }
        clip: true
        cellWidth: width / 3
        cellHeight: cellWidth
        interactive: false
        model: menu.categories.length > 0 ? 12 : 0
        delegate: Item {
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            PvCard {
                anchors.fill: parent
                anchors.margins: 6
                padding: 0
                implicitWidth: 0
                implicitHeight: 0
                PvIcon {
                    anchors.centerIn: parent
                    name: "image"
                    size: 36
                    color: Theme.divider
                }
            }
        }
    }

    PvText {
        objectName: "menuStatus"
        anchors.centerIn: grid
        visible: menu.categories.length === 0
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textMuted
        text: menu.game && menu.game.loadingCategories ? "Loading the catalogue…"
                                                      : "No pictures to show yet"
    }

    Loading {
        id: progress
        objectName: "loading"
        bars: [seg0, seg1, seg2, seg3, seg4, seg5, seg6, seg7, seg8, seg9]
    }
    Row {
        id: progressBar
        anchors { bottom: tabBar.top; horizontalCenter: parent.horizontalCenter; bottomMargin: Theme.spacingSmall }
        spacing: 4
        visible: progress.target > 0
        Rectangle { id: seg0; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg1; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg2; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg3; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg4; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg5; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg6; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg7; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg8; width: 28; height: 6; radius: 3; color: Theme.accent }
        Rectangle { id: seg9; width: 28; height: 6; radius: 3; color: Theme.accent }
    }

    Rectangle {
        id: tabBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 64
        color: Theme.surface
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.divider }
        Row {
            anchors.fill: parent
            Repeater {
                model: [
                    { icon: "home", label: "Library" },
                    { icon: "photo_library", label: "Gallery" },
                    { icon: "palette", label: "My Work" },
                    { icon: "star", label: "Challenges" }
                ]
                delegate: Item {
                    required property int index
                    required property var modelData
                    width: tabBar.width / 4
                    height: tabBar.height
                    readonly property bool current: index === 0
                    Column {
                        anchors.centerIn: parent
                        spacing: 2
                        PvIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: modelData.icon
                            color: current ? Theme.accent : Theme.textMuted
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.label
                            font.family: Theme.textFont
                            font.pixelSize: Theme.captionSize
                            font.weight: current ? Font.DemiBold : Font.Normal
                            color: current ? Theme.accent : Theme.textMuted
                        }
                    }
                }
            }
        }
    }

    UiUtilitiesLayer {}
}
