#include "content/motifs/Sketch.h"

namespace content::motifs {

namespace {

QPainterPath Cloud(QPointF c, double w) {
    QPainterPath cloud;
    // Winding fill makes the overlapping puffs one solid shape, so simplifying leaves only the outer outline.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(c + QPointF(-w * 0.3, 0), w * 0.28, w * 0.2);
    cloud.addEllipse(c + QPointF(0, -w * 0.12), w * 0.3, w * 0.26);
    cloud.addEllipse(c + QPointF(w * 0.3, 0), w * 0.26, w * 0.19);
    cloud.addRoundedRect(QRectF(c.x() - w * 0.5, c.y() - w * 0.05, w, w * 0.24), w * 0.12, w * 0.12);
    return cloud.simplified();
}

void House(Sketch& s, QPointF base, double w, Rng& rng) {
    const double h = w * rng.Uniform(0.7, 0.9);
    const double roof = w * 0.55;
    QPainterPath chimney;
    chimney.addRect(base.x() + w * 0.18, base.y() - h - roof * 0.9, w * 0.14, roof * 0.7);
    s.Shape(chimney, s.widths.medium);
    QPainterPath wall;
    wall.addRect(base.x() - w / 2, base.y() - h, w, h);
    s.Shape(wall, s.widths.bold);
    QPainterPath top(QPointF(base.x() - w * 0.62, base.y() - h));
    top.lineTo(base.x(), base.y() - h - roof);
    top.lineTo(base.x() + w * 0.62, base.y() - h);
    top.closeSubpath();
    s.Shape(top, s.widths.bold);
    // Roof tiles as rows of scallops keep the roof from being one huge area.
    s.p.save();
    s.p.setClipPath(top);
    for (int row = 1; row < 4; ++row) {
        const double y = base.y() - h - roof + row * roof / 4;
        s.Line(QPointF(base.x() - w, y), QPointF(base.x() + w, y), s.widths.fine);
    }
    s.p.restore();
    s.Shape(Circle(QPointF(base.x(), base.y() - h - roof * 0.45), roof * 0.14), s.widths.medium);
    QPainterPath door;
    door.addRoundedRect(QRectF(base.x() - w * 0.12, base.y() - h * 0.5, w * 0.24, h * 0.5), w * 0.05, w * 0.05);
    s.Shape(door, s.widths.medium);
    s.Shape(Circle(QPointF(base.x() + w * 0.07, base.y() - h * 0.25), w * 0.018), s.widths.fine);
    for (int side : {-1, 1}) {
        const QRectF window(base.x() + side * w * 0.3 - w * 0.1, base.y() - h * 0.75, w * 0.2, w * 0.2);
        QPainterPath pane;
        pane.addRect(window);
        s.Shape(pane, s.widths.medium);
        s.Line(QPointF(window.center().x(), window.top()), QPointF(window.center().x(), window.bottom()), s.widths.fine);
        s.Line(QPointF(window.left(), window.center().y()), QPointF(window.right(), window.center().y()), s.widths.fine);
    }
}

void Tree(Sketch& s, QPointF base, double size) {
    QPainterPath trunk(base + QPointF(-size * 0.1, 0));
    trunk.lineTo(base + QPointF(-size * 0.07, -size * 0.9));
    trunk.lineTo(base + QPointF(size * 0.07, -size * 0.9));
    trunk.lineTo(base + QPointF(size * 0.1, 0));
    trunk.closeSubpath();
    s.Shape(trunk, s.widths.bold);
    const QPointF crown = base + QPointF(0, -size * 1.1);
    s.Shape(Cloud(crown, size * 1.2), s.widths.bold);
    for (int i = 0; i < 5; ++i)
        s.Shape(Circle(crown + QPointF(s.rng.Uniform(-size * 0.4, size * 0.4), s.rng.Uniform(-size * 0.2, size * 0.15)),
                       size * 0.06),
                s.widths.fine);
}

}  // namespace

void DrawScene(Sketch& s, QString& name, std::uint64_t seed) {
    name = PickName({"Cottage Morning", "Village Green", "Hilltop Home", "Sunny Valley", "Night Village",
                     "Balloon Day", "Countryside", "Orchard House", "Starry Hills", "Little Town", "Meadow Lane",
                     "Summer Farm"},
                    seed);
    Rng& rng = s.rng;
    const bool night = seed % 4 == 0;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(60, 60, kGrid - 120, kGrid - 120), 70, 70);
    s.p.save();
    s.p.setClipPath(frame);

    // Sky: the sun with its rays, or the moon and stars.
    const QPointF sky(rng.Uniform(330, 520), rng.Uniform(300, 420));
    if (night) {
        QPainterPath moon = Circle(sky, 170).subtracted(Circle(sky + QPointF(80, -50), 150));
        s.Shape(moon, s.widths.bold);
        for (int i = 0; i < 12; ++i)
            s.Shape(Star(QPointF(rng.Uniform(200, kGrid - 200), rng.Uniform(150, 800)), rng.Uniform(35, 60),
                         rng.Uniform(14, 22), 5),
                    s.widths.fine);
    } else {
        const int rays = 12;
        for (int i = 0; i < rays; ++i) {
            const double a = i * 2 * kPi / rays;
            QPainterPath ray(Polar(sky, 190, a - 0.12));
            ray.lineTo(Polar(sky, 300, a));
            ray.lineTo(Polar(sky, 190, a + 0.12));
            ray.closeSubpath();
            s.Shape(ray, s.widths.medium);
        }
        s.Shape(Circle(sky, 160), s.widths.bold);
        s.Shape(Circle(sky, 100), s.widths.fine);
    }
    for (int i = 0; i < rng.Int(2, 3); ++i)
        s.Shape(Cloud(QPointF(rng.Uniform(900, 1800), rng.Uniform(230, 650)), rng.Uniform(300, 420)), s.widths.medium);
    if (seed % 3 == 2) {
        // A hot-air balloon: a striped envelope over a basket.
        const QPointF b(rng.Uniform(1250, 1650), 520);
        s.Line(b + QPointF(-90, 230), b + QPointF(-50, 380), s.widths.fine);
        s.Line(b + QPointF(90, 230), b + QPointF(50, 380), s.widths.fine);
        QPainterPath basket;
        basket.addRoundedRect(QRectF(b.x() - 60, b.y() + 370, 120, 90), 12, 12);
        s.Shape(basket, s.widths.medium);
        const QPainterPath envelope = Ellipse(b, 220, 260);
        s.Shape(envelope, s.widths.bold);
        s.p.save();
        s.p.setClipPath(envelope);
        for (int k = -2; k <= 2; ++k) s.Stroke(Ellipse(b, std::abs(k) * 80.0 + 20, 260), s.widths.fine);
        s.p.restore();
    }

    // Hills, back to front.
    for (int layer = 0; layer < 3; ++layer) {
        const double y = 1050 + layer * 230;
        QPainterPath hill(QPointF(-40, y + rng.Uniform(-60, 60)));
        double x = -40;
        while (x < kGrid + 40) {
            const double step = rng.Uniform(450, 700);
            hill.quadTo(QPointF(x + step / 2, y - rng.Uniform(80, 220)), QPointF(x + step, y + rng.Uniform(-40, 40)));
            x += step;
        }
        hill.lineTo(kGrid + 60, kGrid + 60);
        hill.lineTo(-60, kGrid + 60);
        hill.closeSubpath();
        s.Shape(hill, s.widths.bold);
    }
    const int houses = rng.Int(1, 2);
    for (int i = 0; i < houses; ++i) {
        const double x = houses == 1 ? rng.Uniform(900, 1150) : 650 + i * 750;
        House(s, QPointF(x, 1620 - i * 40), rng.Uniform(420, 520), rng);
    }
    Tree(s, QPointF(houses == 1 ? 420 : 240, 1700), rng.Uniform(260, 320));
    Tree(s, QPointF(houses == 1 ? 1650 : 1800, 1680), rng.Uniform(230, 300));
    // A winding path from the front door to the bottom edge, then a fence and flowers.
    QPainterPath lane(QPointF(houses == 1 ? 1000 : 650, 1620));
    lane.cubicTo(QPointF(900, 1780), QPointF(1200, 1850), QPointF(1050, kGrid));
    s.Shape(Band(lane, 120), s.widths.medium);
    for (int i = 0; i < 8; ++i) {
        const QPointF at(rng.Uniform(150, kGrid - 150), rng.Uniform(1800, 1930));
        for (int p = 0; p < 5; ++p) s.Shape(Circle(Polar(at, 28, p * 2 * kPi / 5), 22), s.widths.fine);
        s.Shape(Circle(at, 16), s.widths.fine);
    }
    s.p.restore();
    s.Stroke(frame, s.widths.bold * 1.3);
}

}  // namespace content::motifs
