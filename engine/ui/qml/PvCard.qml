pragma ComponentBehavior: Bound
import QtQuick
import Plumvale.Engine.Ui

// A white rounded card with a soft shadow; children go inside its padding.
Item {
    id: card
    default property alias content: body.data
    property real radius: Theme.cardRadius
    property color color: Theme.surface
    property real padding: Theme.spacing
    implicitWidth: body.childrenRect.width + 2 * padding
    implicitHeight: body.childrenRect.height + 2 * padding

    // Layers of faint, growing rounded rectangles read as a blurred shadow without an effect pass.
    Repeater {
        model: 5
        Rectangle {
            required property int index
            anchors.fill: parent
            anchors.margins: -(index + 1) * 0.8 * Theme.unit
            anchors.topMargin: (-(index + 1) * 0.8 + 3) * Theme.unit
            anchors.bottomMargin: (-(index + 1) * 1.2 - 2) * Theme.unit
            radius: card.radius + (index + 1) * 0.8 * Theme.unit
            color: Qt.rgba(0.16, 0.08, 0.2, 0.028)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: card.color
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
