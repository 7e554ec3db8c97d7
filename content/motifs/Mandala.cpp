#include "content/motifs/Sketch.h"

#include <vector>

namespace content::motifs {

namespace {

const QPointF kCentre(kGrid / 2, kGrid / 2);

// One ring of petals between radius inner and outer, n of them, optionally with a smaller petal inside each.
void PetalRing(Sketch& s, int n, double inner, double outer, double offset, bool doubled) {
    const double spread = 2 * kPi / n;
    for (int i = 0; i < n; ++i) {
        const double a = offset + i * spread;
        const QPointF base = Polar(kCentre, inner, a);
        const QPointF tip = Polar(kCentre, outer, a);
        const double width = std::min(inner * std::sin(spread / 2) * 1.1 + (outer - inner) * 0.15, (outer - inner) * 0.6);
        s.Shape(Leaf(base, tip, width), s.widths.medium);
        if (doubled && outer - inner > 90) {
            const QPointF innerTip = Polar(kCentre, inner + (outer - inner) * 0.72, a);
            s.Shape(Leaf(Polar(kCentre, inner + (outer - inner) * 0.12, a), innerTip, width * 0.45), s.widths.fine);
        }
    }
}

// Rounded arches standing on a circle, like a scalloped border.
void ScallopRing(Sketch& s, int n, double inner, double outer, double offset) {
    QPainterPath path;
    const double spread = 2 * kPi / n;
    for (int i = 0; i < n; ++i) {
        const double a0 = offset + i * spread;
        const double a1 = a0 + spread;
        const QPointF start = Polar(kCentre, inner, a0);
        if (i == 0) path.moveTo(start);
        path.cubicTo(Polar(kCentre, outer * 1.02, a0 + spread * 0.05), Polar(kCentre, outer * 1.02, a1 - spread * 0.05),
                     Polar(kCentre, inner, a1));
    }
    path.closeSubpath();
    s.Shape(path, s.widths.medium);
    s.Stroke(Circle(kCentre, inner), s.widths.fine);
    // A drop inside every arch adds small areas without crowding the ring.
    for (int i = 0; i < n; ++i) {
        const double a = offset + (i + 0.5) * spread;
        const double r = (outer - inner) * 0.18;
        if (r > 10) s.Shape(Circle(Polar(kCentre, inner + (outer - inner) * 0.5, a), r), s.widths.fine);
    }
}

// Two circles with beads between them.
void BeadRing(Sketch& s, int n, double inner, double outer) {
    s.Shape(Circle(kCentre, outer), s.widths.medium);
    s.Shape(Circle(kCentre, inner), s.widths.medium);
    const double mid = (inner + outer) / 2;
    const double r = std::min((outer - inner) * 0.32, mid * std::sin(kPi / n) * 0.7);
    if (r < 9) return;
    for (int i = 0; i < n; ++i) s.Shape(Circle(Polar(kCentre, mid, i * 2 * kPi / n), r), s.widths.fine);
}

// A zig-zag crown: a star polygon between the two radii, which cuts the band into triangles.
void ZigzagRing(Sketch& s, int n, double inner, double outer, double offset) {
    s.Shape(Circle(kCentre, outer), s.widths.medium);
    s.Stroke(Star(kCentre, outer, inner, n, offset), s.widths.medium);
    s.Stroke(Circle(kCentre, inner), s.widths.medium);
}

// Pointed arches filled with a fan of lines.
void SpadeRing(Sketch& s, int n, double inner, double outer, double offset) {
    const double spread = 2 * kPi / n;
    for (int i = 0; i < n; ++i) {
        const double a = offset + i * spread;
        QPainterPath spade(Polar(kCentre, inner, a - spread * 0.48));
        spade.cubicTo(Polar(kCentre, inner + (outer - inner) * 0.7, a - spread * 0.5),
                      Polar(kCentre, outer * 0.96, a - spread * 0.12), Polar(kCentre, outer, a));
        spade.cubicTo(Polar(kCentre, outer * 0.96, a + spread * 0.12),
                      Polar(kCentre, inner + (outer - inner) * 0.7, a + spread * 0.5),
                      Polar(kCentre, inner, a + spread * 0.48));
        spade.closeSubpath();
        s.Shape(spade, s.widths.medium);
        s.Line(Polar(kCentre, inner, a), Polar(kCentre, outer - (outer - inner) * 0.25, a), s.widths.fine);
    }
    s.Stroke(Circle(kCentre, inner), s.widths.medium);
}

}  // namespace

void DrawMandala(Sketch& s, QString& name, std::uint64_t seed) {
    name = PickName({"Lotus Mandala", "Sunburst Mandala", "Rose Window", "Starlit Mandala", "Ocean Mandala",
                     "Harvest Mandala", "Snowflake Mandala", "Garden Mandala", "Dream Catcher", "Peacock Mandala",
                     "Kaleidoscope", "Moonflower Mandala"},
                    seed);
    Rng& rng = s.rng;
    // Fewer, larger repeats for children; more for the intricate ones.
    const std::vector<int> repeats = s.ByDetail(std::vector<int>{8, 8, 10, 10, 10}, std::vector<int>{8, 10, 12, 12, 16},
                                                std::vector<int>{12, 14, 16, 16, 18});
    const int n = repeats[std::size_t(rng.Int(0, 4))];
    const double outerRadius = 960;
    s.Shape(Circle(kCentre, outerRadius), s.widths.bold);

    // Bands from the rim inwards, their widths random but summing to the room available.
    const int bandCount = s.ByDetail(4, 5, 6) + rng.Int(0, 2);
    std::vector<double> weights(static_cast<std::size_t>(bandCount));
    double total = 0;
    for (double& w : weights) total += (w = rng.Uniform(0.7, 1.4));
    double outer = outerRadius - 30;
    const double core = rng.Uniform(110, 170);
    int lastKind = -1;
    for (int b = 0; b < bandCount; ++b) {
        const double inner = outer - (outerRadius - 30 - core) * weights[std::size_t(b)] / total;
        int kind = rng.Int(0, 4);
        if (kind == lastKind) kind = (kind + 1) % 5;
        lastKind = kind;
        // Outer bands have room for more repeats than inner ones.
        const int repeats = outer > 600 ? n * 2 : n;
        const double offset = (b % 2) * kPi / repeats;
        switch (kind) {
            case 0: PetalRing(s, repeats, inner, outer, offset, rng.Chance(0.7)); break;
            case 1: ScallopRing(s, repeats, inner, outer, offset); break;
            case 2: BeadRing(s, repeats, inner, outer); break;
            case 3: ZigzagRing(s, repeats, inner, outer, offset); break;
            default: SpadeRing(s, repeats, inner, outer, offset); break;
        }
        outer = inner;
    }
    // The core: a small flower in a circle.
    s.Shape(Circle(kCentre, core), s.widths.bold);
    PetalRing(s, n / 2, core * 0.25, core * 0.92, 0, false);
    s.Shape(Circle(kCentre, core * 0.3), s.widths.medium);
    // Corner ornaments fill the paper outside the circle.
    for (int c = 0; c < 4; ++c) {
        const QPointF corner((c % 2) ? kGrid - 150 : 150, (c / 2) ? kGrid - 150 : 150);
        s.Shape(Star(corner, 95, 40, rng.Int(5, 8)), s.widths.medium);
        s.Shape(Circle(corner, 22), s.widths.fine);
    }
}

}  // namespace content::motifs
