#include "content/motifs/Sketch.h"

#include <vector>

namespace content::motifs {

namespace {

void Daisy(Sketch& s, QPointF c, double r) {
    const int petals = s.rng.Int(11, 16);
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * kPi / petals;
        s.Shape(Leaf(Polar(c, r * 0.2, a), Polar(c, r, a), r * 0.17), s.widths.medium);
    }
    s.Shape(Circle(c, r * 0.32), s.widths.medium);
    // Seeds in the heart of the daisy.
    for (int i = 0; i < 7; ++i) {
        const QPointF seedAt = i == 0 ? c : Polar(c, r * 0.18, i * kPi / 3);
        s.Shape(Circle(seedAt, r * 0.055), s.widths.fine);
    }
}

void Blossom(Sketch& s, QPointF c, double r) {
    const int petals = s.rng.Int(5, 6);
    const double turn = s.rng.Uniform(0, kPi);
    for (int i = 0; i < petals; ++i) {
        const double a = turn + i * 2 * kPi / petals;
        s.Shape(Rotated(Heart(Polar(c, r * 0.52, a), r * 0.95), Polar(c, r * 0.52, a), a - kPi / 2), s.widths.medium);
    }
    for (int i = 0; i < petals; ++i) {
        const double a = turn + i * 2 * kPi / petals;
        s.Stroke(Leaf(Polar(c, r * 0.2, a), Polar(c, r * 0.62, a), r * 0.09), s.widths.fine);
    }
    s.Shape(Circle(c, r * 0.24), s.widths.medium);
    s.Shape(Circle(c, r * 0.1), s.widths.fine);
}

void Rose(Sketch& s, QPointF c, double r) {
    // Rings of rounded petals, each ring smaller and turned, ending in a tight bud.
    const int rings = 4;
    for (int ring = 0; ring < rings; ++ring) {
        const double rr = r * (1.0 - ring * 0.22);
        const int petals = 5;
        const double turn = ring * 0.6;
        QPainterPath outline;
        for (int i = 0; i < petals; ++i) {
            const double a0 = turn + i * 2 * kPi / petals;
            const double a1 = a0 + 2 * kPi / petals;
            if (i == 0) outline.moveTo(Polar(c, rr * 0.75, a0));
            outline.cubicTo(Polar(c, rr * 1.05, a0 + 0.25), Polar(c, rr * 1.05, a1 - 0.25), Polar(c, rr * 0.75, a1));
        }
        outline.closeSubpath();
        s.Shape(outline, ring == 0 ? s.widths.bold : s.widths.medium);
    }
    QPainterPath bud;
    bud.moveTo(c + QPointF(-r * 0.2, 0));
    bud.cubicTo(c + QPointF(-r * 0.2, -r * 0.25), c + QPointF(r * 0.22, -r * 0.25), c + QPointF(r * 0.2, 0));
    bud.cubicTo(c + QPointF(r * 0.18, r * 0.2), c + QPointF(-r * 0.08, r * 0.18), c + QPointF(-r * 0.05, 0));
    s.Stroke(bud, s.widths.medium);
}

void Tulip(Sketch& s, QPointF c, double r) {
    QPainterPath cup(c + QPointF(-r * 0.6, -r * 0.35));
    cup.cubicTo(c + QPointF(-r * 0.7, r * 0.6), c + QPointF(r * 0.7, r * 0.6), c + QPointF(r * 0.6, -r * 0.35));
    cup.lineTo(c + QPointF(r * 0.3, -r * 0.05));
    cup.lineTo(c + QPointF(0, -r * 0.55));
    cup.lineTo(c + QPointF(-r * 0.3, -r * 0.05));
    cup.closeSubpath();
    s.Shape(cup, s.widths.bold);
    QPainterPath middle(c + QPointF(-r * 0.3, -r * 0.05));
    middle.cubicTo(c + QPointF(-r * 0.25, r * 0.3), c + QPointF(r * 0.25, r * 0.3), c + QPointF(r * 0.3, -r * 0.05));
    s.Stroke(middle, s.widths.medium);
}

}  // namespace

void DrawFlower(Sketch& s, QString& name, std::uint64_t seed) {
    name = PickName({"Spring Bouquet", "Daisy Days", "Rose Garden", "Tulip Time", "Wildflowers", "Sunny Blossoms",
                     "Posy for You", "Meadow Bunch", "Cherry Blossom", "Garden Party", "Petal Parade", "Summer Bloom"},
                    seed);
    Rng& rng = s.rng;
    const QPointF knot(kGrid / 2 + rng.Uniform(-60, 60), 1680);

    // Heads spread over the upper part, the biggest in the middle.
    const int count = rng.Int(3, 5);
    std::vector<QPointF> heads;
    std::vector<double> radii;
    heads.push_back(QPointF(kGrid / 2 + rng.Uniform(-80, 80), rng.Uniform(640, 760)));
    radii.push_back(rng.Uniform(340, 400));
    for (int i = 0; i < count - 1; ++i) {
        const double t = count == 2 ? 0.0 : double(i) / (count - 2);
        const double x = 330 + t * (kGrid - 660) + rng.Uniform(-40, 40);
        const double y = i % 2 == 0 ? rng.Uniform(380, 560) : rng.Uniform(900, 1120);
        heads.push_back(QPointF(x, y));
        radii.push_back(rng.Uniform(220, 290));
    }

    // A sunburst behind the bunch, so the paper around the flowers is areas to colour rather than one white sheet.
    const QPointF sun(kGrid / 2, rng.Uniform(700, 900));
    const int rays = rng.Int(12, 16);
    const double turn = rng.Uniform(0, kPi);
    for (int i = 0; i < rays; ++i) s.Line(sun, Polar(sun, kGrid * 1.5, turn + i * 2 * kPi / rays), s.widths.fine);
    s.Stroke(Circle(sun, rng.Uniform(900, 1000)), s.widths.medium);

    // Leaves and stems first, so the heads sit on top of them.
    for (std::size_t i = 0; i < heads.size(); ++i) {
        QPainterPath stem(knot);
        const QPointF mid = (knot + heads[i]) / 2 + QPointF(rng.Uniform(-120, 120), 0);
        stem.quadTo(mid, heads[i]);
        const QPointF leafBase = stem.pointAtPercent(0.45);
        const double side = (i % 2 == 0) ? 1 : -1;
        const QPointF leafTip = leafBase + QPointF(side * rng.Uniform(200, 280), rng.Uniform(-160, -60));
        s.Shape(Leaf(leafBase, leafTip, 70), s.widths.medium);
        s.Line(leafBase, leafBase + (leafTip - leafBase) * 0.85, s.widths.fine);
        s.Shape(Band(stem, 34), s.widths.medium);
    }
    // The bouquet's wrap and bow hold the stems together.
    QPainterPath wrap(knot + QPointF(-330, -220));
    wrap.lineTo(knot + QPointF(330, -220));
    wrap.lineTo(knot + QPointF(120, 300));
    wrap.lineTo(knot + QPointF(-120, 300));
    wrap.closeSubpath();
    s.Shape(wrap, s.widths.bold);
    for (int k = -1; k <= 1; ++k) s.Line(knot + QPointF(k * 150, -220), knot + QPointF(k * 55, 300), s.widths.fine);
    s.Shape(Leaf(knot, knot + QPointF(-220, 110), 80), s.widths.medium);
    s.Shape(Leaf(knot, knot + QPointF(220, 110), 80), s.widths.medium);
    s.Shape(Circle(knot, 48), s.widths.medium);

    for (std::size_t i = heads.size(); i-- > 0;) {
        const int kind = int((seed + i * 3 + std::uint64_t(rng.Int(0, 3))) % 4);
        switch (kind) {
            case 0: Daisy(s, heads[i], radii[i]); break;
            case 1: Blossom(s, heads[i], radii[i]); break;
            case 2: Rose(s, heads[i], radii[i]); break;
            default: Tulip(s, heads[i], radii[i]); break;
        }
    }
    // Little hearts and dots drifting round the bouquet.
    for (int i = 0; i < 6; ++i) {
        const QPointF at(rng.Uniform(120, kGrid - 120), rng.Uniform(1500, 1930));
        if (std::abs(at.x() - knot.x()) < 460) continue;
        s.Shape(Heart(at, rng.Uniform(60, 100)), s.widths.fine);
    }
}

}  // namespace content::motifs
