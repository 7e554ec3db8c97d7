import QtQuick
import QtQuick.Controls.Basic as T
import Plumvale.Engine.Ui
import Plumvale.Community

// One published artwork in the gallery tab: the artwork on a card (a tap opens its publisher's
// wall), the publisher's photo and name, its age, the heart with the like count, the follow
// button or the followed mark, and the three-dots menu.
PvCard {
    id: root
    property alias cell: cell
    padding: 0

    Item {
        width: root.width
        height: root.height

        Item {
            id: art
            width: parent.width
            height: width
            SpriteImage {
                id: mainImage
                objectName: "galleryCellImage"
                anchors.fill: parent
                anchors.margins: 6
                preserveAspect: true
            }
            Rectangle {
                id: dummyImage
                anchors.fill: parent
                anchors.margins: 6
                radius: Theme.cardRadius - 4
                color: Theme.background
                PvIcon { anchors.centerIn: parent; name: "image"; size: 40; color: Theme.divider }
            }
            PvIcon {
                id: loadingImage
                anchors { right: parent.right; bottom: parent.bottom; margins: 14 }
                name: "refresh"
                size: 20
                color: Theme.textMuted
                RotationAnimation on rotation {
                    running: loadingImage.visible && root.visible
                    from: 0; to: 360; duration: 1200; loops: Animation.Infinite
                }
            }
            MouseArea {
                objectName: "galleryCellOpen"
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: "Artworks of " + playerName.text
                onClicked: cell.OnImageClicked()
            }
        }

        Item {
            id: publisher
            anchors { left: parent.left; right: parent.right; top: art.bottom; leftMargin: 8; rightMargin: 4 }
            height: 40
            Rectangle {
                id: userPlaceholder
                width: 28; height: 28; radius: 14
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.accentSoft
                PvIcon { anchors.centerIn: parent; name: "person"; size: 18; color: Theme.accent }
            }
            SpriteImage {
                id: userImage
                objectName: "galleryCellPhoto"
                anchors.fill: userPlaceholder
                preserveAspect: true
            }
            Text {
                id: playerName
                objectName: "galleryCellUser"
                anchors { left: userPlaceholder.right; leftMargin: 6; right: followArea.left; rightMargin: 2 }
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.textFont
                font.pixelSize: Theme.bodySize - 1
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Item {
                id: followArea
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: Math.max(followButton.implicitWidth, unFollowButton.implicitWidth)
                height: 40
                FollowPill {
                    id: followButton
                    objectName: "galleryCellFollow"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    onClicked: cell.FollowButtonPressed(true)
                }
                FollowPill {
                    id: unFollowButton
                    objectName: "galleryCellUnfollow"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    following: true
                    visible: false
                    onClicked: cell.FollowButtonPressed(false)
                }
            }
            Rectangle {
                id: checkMark
                objectName: "galleryCellCheck"
                visible: false
                x: userPlaceholder.x + 18; y: userPlaceholder.y + 18
                width: 14; height: 14; radius: 7
                color: Theme.success
                border { width: 2; color: Theme.surface }
                PvIcon { anchors.centerIn: parent; name: "check"; size: 9; color: Theme.onAccent }
            }
        }

        Item {
            anchors { left: parent.left; right: parent.right; top: publisher.bottom; leftMargin: 4; rightMargin: 4 }
            height: 40
            T.AbstractButton {
                id: likeButton
                objectName: "galleryCellHeart"
                checkable: true
                Accessible.name: "Like"
                PvFocusRing {}
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                opacity: enabled ? 1 : 0.5
                contentItem: PvIcon {
                    name: likeButton.checked ? "favorite" : "favorite_border"
                    size: 22
                    color: likeButton.checked ? Theme.accent : Theme.textMuted
                }
            }
            Text {
                id: totalLikes
                objectName: "galleryCellLikes"
                anchors { left: likeButton.right; verticalCenter: parent.verticalCenter }
                font.family: Theme.textFont
                font.pixelSize: Theme.captionSize + 1
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Text {
                id: timeSubmitted
                anchors { left: totalLikes.right; leftMargin: 10; right: dots.left; verticalCenter: parent.verticalCenter }
                elide: Text.ElideRight
                font.family: Theme.textFont
                font.pixelSize: Theme.captionSize
                color: Theme.textMuted
            }
            PvIconButton {
                id: dots
                objectName: "galleryCellDots"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 40; height: 40
                iconName: "more_vert"
                accessibleName: "More"
                iconColor: Theme.textMuted
                onClicked: cell.ThreeDotsPressed()
            }
        }
    }

    PlayerUniversalImageSubmittedCellUI {
        id: cell
        playerName: playerName
        timeSubmitted: timeSubmitted
        totalLikes: totalLikes
        likeButton: likeButton
        mainImage: mainImage
        userImage: userImage
        userPlaceholder: userPlaceholder
        followButton: followButton
        unFollowButton: unFollowButton
        checkMark: checkMark
        loadingImage: loadingImage
        dummyImage: dummyImage
    }
}
