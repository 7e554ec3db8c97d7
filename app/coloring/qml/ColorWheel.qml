import QtQuick
import Plumvale.Engine.Ui
import Plumvale.Coloring

// A hue and saturation wheel: the angle picks the hue, the distance from the centre the
// saturation; the lightness stays the shade slider's.
Item {
    id: wheel
    property LineConfig lineConfig
    implicitWidth: 260 * Theme.unit
    implicitHeight: 260 * Theme.unit
    Accessible.role: Accessible.Dial
    Accessible.name: "Colour wheel"

    readonly property real radius: Math.min(width, height) / 2

    function pick(x, y) {
        if (!lineConfig)
            return
        const dx = x - width / 2, dy = height / 2 - y
        const distance = Math.sqrt(dx * dx + dy * dy)
        let hue = Math.atan2(dy, dx) / (2 * Math.PI)
        if (hue < 0)
            hue += 1
        const saturation = Math.min(1, distance / radius)
        let lightness = lineConfig.shade
        // A black or white colour would make every hue look the same.
        if (lightness < 0.15 || lightness > 0.85)
            lightness = 0.5
        lineConfig.SetCurrentHsl(hue, saturation, lightness)
        canvas.requestPaint()
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            const r = wheel.radius, cx = width / 2, cy = height / 2
            ctx.reset()
            // Hue around the circle, counter-clockwise from red at the right.
            const steps = 180
            for (let i = 0; i < steps; ++i) {
                const a0 = -i / steps * 2 * Math.PI, a1 = -(i + 1.5) / steps * 2 * Math.PI
                ctx.beginPath()
                ctx.moveTo(cx, cy)
                ctx.arc(cx, cy, r, a0, a1, true)
                ctx.closePath()
                ctx.fillStyle = Qt.hsla(i / steps, 1, 0.5, 1)
                ctx.fill()
            }
            // Saturation falls to grey towards the centre.
            const grey = ctx.createRadialGradient(cx, cy, 0, cx, cy, r)
            grey.addColorStop(0, Qt.rgba(0.5, 0.5, 0.5, 1))
            grey.addColorStop(1, Qt.rgba(0.5, 0.5, 0.5, 0))
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, 2 * Math.PI)
            ctx.fillStyle = grey
            ctx.fill()
        }
    }
    Rectangle {
        id: marker
        readonly property real angle: wheel.lineConfig ? wheel.lineConfig.currentColor.hslHue * 2 * Math.PI : 0
        readonly property real reach: wheel.lineConfig ? wheel.lineConfig.currentColor.hslSaturation * wheel.radius : 0
        x: wheel.width / 2 + Math.cos(angle) * reach - width / 2
        y: wheel.height / 2 - Math.sin(angle) * reach - height / 2
        width: 26 * Theme.unit; height: width; radius: width / 2
        color: wheel.lineConfig ? wheel.lineConfig.currentColor : "white"
        border.width: 3 * Theme.unit
        border.color: "white"
    }
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => wheel.pick(mouse.x, mouse.y)
        onPositionChanged: (mouse) => wheel.pick(mouse.x, mouse.y)
    }
}
