import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Community

// One artwork of the wall: the artwork large and square on a card, under it the user's name and
// follow control, the heart with the like count, the age and the three-dots menu.
Item {
    id: root
    property alias cell: cell
    implicitHeight: card.height + Theme.spacing

    PvCard {
        id: card
        width: root.width
        height: art.height + 104
        padding: 0

        Item {
            id: art
            x: 10; y: 10
            width: card.width - 20
            height: width
            SpriteImage { id: mainImage; objectName: "wallCellImage"; anchors.fill: parent; preserveAspect: true }
            Rectangle {
                id: dummyImage
                anchors.fill: parent
                radius: Theme.cardRadius - 4
                color: Theme.background
                PvIcon { anchors.centerIn: parent; name: "image"; size: 64; color: Theme.divider }
            }
            PvIcon {
                id: loader
                anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
                name: "refresh"
                size: 24
                color: Theme.textMuted
                RotationAnimation on rotation {
                    running: loader.visible && root.visible
                    from: 0; to: 360; duration: 1200; loops: Animation.Infinite
                }
            }
        }

        Item {
            id: detailsSectionA
            anchors { left: art.left; right: art.right; top: art.bottom; topMargin: 4 }
            height: 44
            Text {
                id: userName
                objectName: "wallCellUser"
                anchors { left: parent.left; right: follow.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.titleFont
                font.pixelSize: Theme.bodySize + 1
                font.weight: Font.Bold
                color: Theme.text
            }
            Item {
                id: follow
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: Math.max(followButton.implicitWidth, unFollowButton.implicitWidth)
                height: 40
                FollowPill {
                    id: followButton
                    objectName: "wallCellFollow"
                    anchors.right: parent.right
                    onClicked: cell.FollowButtonPressed(true)
                }
                FollowPill {
                    id: unFollowButton
                    objectName: "wallCellUnfollow"
                    anchors.right: parent.right
                    following: true
                    visible: false
                    onClicked: cell.FollowButtonPressed(false)
                }
            }
        }

        Item {
            id: detailsSectionB
            anchors { left: art.left; right: art.right; top: detailsSectionA.bottom }
            height: 44
            T.AbstractButton {
                id: heartToggleButton
                objectName: "wallCellHeart"
                checkable: true
                Accessible.name: "Like"
                PvFocusRing {}
                anchors { left: parent.left; leftMargin: -8; verticalCenter: parent.verticalCenter }
                width: 44; height: 44
                contentItem: PvIcon {
                    name: heartToggleButton.checked ? "favorite" : "favorite_border"
                    size: 24
                    color: heartToggleButton.checked ? Theme.accent : Theme.textMuted
                }
            }
            Text {
                id: likes
                objectName: "wallCellLikes"
                anchors { left: heartToggleButton.right; verticalCenter: parent.verticalCenter }
                font.family: Theme.textFont
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Text {
                id: timeCreated
                objectName: "wallCellTime"
                anchors { left: likes.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                font.family: Theme.textFont
                font.pixelSize: Theme.captionSize
                color: Theme.textMuted
            }
            PvIconButton {
                id: wallCell3DotsButton
                objectName: "wallCellDots"
                anchors { right: parent.right; rightMargin: -8; verticalCenter: parent.verticalCenter }
                iconName: "more_vert"
                accessibleName: "More"
                iconColor: Theme.textMuted
                onClicked: cell.ThreeDotsPressed()
            }
        }
    }

    VornWallCellUI {
        id: cell
        heartToggleButton: heartToggleButton
        mainImage: mainImage
        userName: userName
        timeCreated: timeCreated
        likes: likes
        dummyImage: dummyImage
        loader: loader
        wallCell3DotsButton: wallCell3DotsButton
        followButton: followButton
        unFollowButton: unFollowButton
    }
}
