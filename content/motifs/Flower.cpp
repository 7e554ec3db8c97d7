/*
 * Draws one of three flower pictures into a Sketch and gives it a title, the seed choosing which.
 * DrawFlower hands over to a scene routine, which lays out stems, leaves and ornaments and calls
 * Head for its blooms; Head maps a number to one of four flower types. Scenes and flowers take
 * their random values from the same generator, s.rng, so adding, removing or moving one draw
 * changes what comes after it in the picture. Drawing order matters as much, because later pieces
 * sit on top of earlier ones.
 */
#include "content/motifs/Sketch.h"

#include <vector>

namespace content::motifs {

namespace {

// The petals start at 0.2 r and the heart is drawn after them with radius 0.32 r, so their inner
// ends finish under it.
void Daisy(Sketch& s, QPointF c, double r) {
    const int petals = s.rng.Int(11, 16);
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * kPi / petals;
        s.Shape(Leaf(Polar(c, r * 0.2, a), Polar(c, r, a), r * 0.17), s.widths.medium);
    }
    s.Shape(Circle(c, r * 0.32), s.widths.medium);
    // Seeds in the heart of the daisy.
    for (int i = 0; i < 7; ++i) {
        // Seed 0 sits in the centre and seeds 1 to 6 stand round it at 60 degree steps. Their
        // outer edge is at 0.18 r + 0.055 r = 0.235 r, well inside the heart's 0.32 r.
        const QPointF seedAt = i == 0 ? c : Polar(c, r * 0.18, i * kPi / 3);
        s.Shape(Circle(seedAt, r * 0.055), s.widths.fine);
    }
}

void Blossom(Sketch& s, QPointF c, double r) {
    const int petals = s.rng.Int(5, 6);
    const double turn = s.rng.Uniform(0, kPi);
    for (int i = 0; i < petals; ++i) {
        const double a = turn + i * 2 * kPi / petals;
        // Each heart is turned about its own centre, so it stays 0.52 r out and only changes
        // direction. The turn is zero at a = kPi / 2 and follows the petal's angle from there.
        s.Shape(Rotated(Heart(Polar(c, r * 0.52, a), r * 0.95), Polar(c, r * 0.52, a), a - kPi / 2), s.widths.medium);
    }
    // The veins get a pass of their own once the petals are done, so no later petal can land on an
    // earlier vein. They must use the same turn and count as the petals to stay centred on them.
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
        // The ring scales are 1.0, 0.78, 0.56 and 0.34 of r. A petal bulges to about 0.88 rr and
        // the notches lie at 0.75 rr, so the second ring peaks near 0.69 r and stays inside the
        // first ring's notches at 0.75 r.
        const double rr = r * (1.0 - ring * 0.22);
        const int petals = 5;
        // A petal spans 2 * kPi / 5, about 1.26 radians, so a turn of 0.6 puts each ring's petals
        // nearly over the notches of the ring outside it.
        const double turn = ring * 0.6;
        QPainterPath outline;
        for (int i = 0; i < petals; ++i) {
            const double a0 = turn + i * 2 * kPi / petals;
            const double a1 = a0 + 2 * kPi / petals;
            // Only the first petal moves the pen. The others continue from the previous end point,
            // which keeps the ring one closed outline.
            if (i == 0) outline.moveTo(Polar(c, rr * 0.75, a0));
            outline.cubicTo(Polar(c, rr * 1.05, a0 + 0.25), Polar(c, rr * 1.05, a1 - 0.25), Polar(c, rr * 0.75, a1));
        }
        outline.closeSubpath();
        s.Shape(outline, ring == 0 ? s.widths.bold : s.widths.medium);
    }
    // The bud is an open curl: it starts at -0.2 r, loops over and back under, and ends inside
    // itself at -0.05 r.
    QPainterPath bud;
    bud.moveTo(c + QPointF(-r * 0.2, 0));
    bud.cubicTo(c + QPointF(-r * 0.2, -r * 0.25), c + QPointF(r * 0.22, -r * 0.25), c + QPointF(r * 0.2, 0));
    bud.cubicTo(c + QPointF(r * 0.18, r * 0.2), c + QPointF(-r * 0.08, r * 0.18), c + QPointF(-r * 0.05, 0));
    s.Stroke(bud, s.widths.medium);
}

void Tulip(Sketch& s, QPointF c, double r) {
    // The cup runs from the left rim round the bottom to the right rim, then zigzags back through
    // two dips and a middle peak.
    QPainterPath cup(c + QPointF(-r * 0.6, -r * 0.35));
    cup.cubicTo(c + QPointF(-r * 0.7, r * 0.6), c + QPointF(r * 0.7, r * 0.6), c + QPointF(r * 0.6, -r * 0.35));
    cup.lineTo(c + QPointF(r * 0.3, -r * 0.05));
    cup.lineTo(c + QPointF(0, -r * 0.55));
    cup.lineTo(c + QPointF(-r * 0.3, -r * 0.05));
    cup.closeSubpath();
    s.Shape(cup, s.widths.bold);
    // The front petal starts and ends exactly on the cup's two dips at 0.3 r either side, so those
    // numbers must change together.
    QPainterPath middle(c + QPointF(-r * 0.3, -r * 0.05));
    middle.cubicTo(c + QPointF(-r * 0.25, r * 0.3), c + QPointF(r * 0.25, r * 0.3), c + QPointF(r * 0.3, -r * 0.05));
    s.Stroke(middle, s.widths.medium);
}

// Callers may pass a running number, since the remainder picks the flower: 0 daisy, 1 blossom, 2
// rose, and whatever else comes out a tulip.
void Head(Sketch& s, int kind, QPointF c, double r) {
    switch (kind % 4) {
        case 0: Daisy(s, c, r); break;
        case 1: Blossom(s, c, r); break;
        case 2: Rose(s, c, r); break;
        default: Tulip(s, c, r); break;
    }
}

void Bouquet(Sketch& s, std::uint64_t seed) {
    Rng& rng = s.rng;
    const QPointF knot(kGrid / 2 + rng.Uniform(-60, 60), 1680);

    // Heads spread over the upper part, the biggest in the middle.
    const int count = rng.Int(3, 5);
    // heads and radii run in parallel, with index 0 the large middle flower. Push to both or
    // neither.
    std::vector<QPointF> heads;
    std::vector<double> radii;
    heads.push_back(QPointF(kGrid / 2 + rng.Uniform(-80, 80), rng.Uniform(640, 760)));
    radii.push_back(rng.Uniform(340, 400));
    for (int i = 0; i < count - 1; ++i) {
        // Spreads the side heads evenly from 330 to kGrid - 330 before the jitter. With count 5, i
        // runs from 0 to 3 and t is 0, 1/3, 2/3, 1. The test for 2 avoids dividing by zero.
        const double t = count == 2 ? 0.0 : double(i) / (count - 2);
        const double x = 330 + t * (kGrid - 660) + rng.Uniform(-40, 40);
        // Alternating between a high and a low band keeps side heads that are neighbours in x
        // apart in height.
        const double y = i % 2 == 0 ? rng.Uniform(380, 560) : rng.Uniform(900, 1120);
        heads.push_back(QPointF(x, y));
        radii.push_back(rng.Uniform(220, 290));
    }

    // A sunburst behind the bunch, so the paper around the flowers is areas to colour rather than one white sheet.
    const QPointF sun(kGrid / 2, rng.Uniform(700, 900));
    const int rays = rng.Int(12, 16);
    const double turn = rng.Uniform(0, kPi);
    // Two points of a square are at most about 1.41 sides apart, so rays of 1.5 kGrid run past the
    // edges in whatever direction they point.
    for (int i = 0; i < rays; ++i) s.Line(sun, Polar(sun, kGrid * 1.5, turn + i * 2 * kPi / rays), s.widths.fine);
    s.Stroke(Circle(sun, rng.Uniform(900, 1000)), s.widths.medium);

    // Leaves and stems first, so the heads sit on top of them.
    for (std::size_t i = 0; i < heads.size(); ++i) {
        QPainterPath stem(knot);
        // Shifting the control point sideways bends the stem by half as much: a shift of 120 moves
        // the middle of the curve by 60.
        const QPointF mid = (knot + heads[i]) / 2 + QPointF(rng.Uniform(-120, 120), 0);
        stem.quadTo(mid, heads[i]);
        const QPointF leafBase = stem.pointAtPercent(0.45);
        const double side = (i % 2 == 0) ? 1 : -1;
        const QPointF leafTip = leafBase + QPointF(side * rng.Uniform(200, 280), rng.Uniform(-160, -60));
        s.Shape(Leaf(leafBase, leafTip, 70), s.widths.medium);
        s.Line(leafBase, leafBase + (leafTip - leafBase) * 0.85, s.widths.fine);
        // The stem comes after its leaf and vein so that it covers the place where they join it.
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

    // Runs backwards so that the large middle flower, index 0, is drawn last and lies over its
    // neighbours. Counting down inside the test keeps the unsigned index from wrapping below zero.
    for (std::size_t i = heads.size(); i-- > 0;) {
        const int kind = int((seed + i * 3 + std::uint64_t(rng.Int(0, 3))) % 4);
        Head(s, kind, heads[i], radii[i]);
    }
    // Little hearts and dots drifting round the bouquet.
    for (int i = 0; i < 6; ++i) {
        const QPointF at(rng.Uniform(120, kGrid - 120), rng.Uniform(1500, 1930));
        // Keeps the hearts clear of the wrap, which reaches 330 to each side of the knot. A
        // skipped heart isn't replaced, so fewer than six may appear.
        if (std::abs(at.x() - knot.x()) < 460) continue;
        s.Shape(Heart(at, rng.Uniform(60, 100)), s.widths.fine);
    }
}

// A ring of blooms and leaves round a ribbon bow.
void Wreath(Sketch& s, std::uint64_t seed) {
    Rng& rng = s.rng;
    const QPointF c(kGrid / 2, kGrid / 2 + 40);
    const double ring = rng.Uniform(560, 640);
    s.Stroke(Circle(c, ring + 90), s.widths.medium);
    s.Stroke(Circle(c, ring - 90), s.widths.medium);
    const int blooms = rng.Int(7, 9);
    for (int i = 0; i < blooms * 2; ++i) {
        // Two leaves go with each bloom, set half a step off so none starts under a bloom's
        // centre. With 8 blooms at 0, 45, 90 degrees and so on, the leaves start at 11.25, 33.75
        // and onwards, pointing outwards and inwards in turn.
        const double a = (i + 0.5) * kPi / blooms;
        const QPointF at = Polar(c, ring, a);
        s.Shape(Leaf(at, Polar(c, ring + (i % 2 == 0 ? 260 : -260), a + 0.18), 90), s.widths.medium);
    }
    // Consecutive numbers make the flower types take turns round the ring. With seed 7 the first
    // bloom is 7 % 4 = 3, a tulip, then come a daisy, a blossom and a rose.
    for (int i = 0; i < blooms; ++i) Head(s, int(seed) + i, Polar(c, ring, i * 2 * kPi / blooms), rng.Uniform(170, 210));
    // The bow at the bottom, and berries inside the ring.
    const QPointF bow = c + QPointF(0, ring + 40);
    for (int side : {-1, 1}) {
        QPainterPath loop(bow);
        // The loop starts and ends at the bow's centre, and the knot circle drawn later covers
        // that meeting point.
        loop.cubicTo(bow + QPointF(side * 260, -220), bow + QPointF(side * 330, 160), bow);
        s.Shape(loop, s.widths.bold);
        QPainterPath tail(bow + QPointF(side * 30, 30));
        tail.lineTo(bow + QPointF(side * 200, 380));
        tail.lineTo(bow + QPointF(side * 90, 360));
        tail.lineTo(bow + QPointF(side * 10, 60));
        tail.closeSubpath();
        s.Shape(tail, s.widths.medium);
    }
    s.Shape(Circle(bow, 60), s.widths.bold);
    for (int i = 0; i < 6; ++i) s.Shape(Circle(Polar(c, ring * 0.55, i * kPi / 3 + 0.5), 70), s.widths.medium);
    s.Shape(Heart(c, rng.Uniform(260, 320)), s.widths.bold);
}

// One big bloom on a curving stem, with buds beside it.
void BigBloom(Sketch& s, std::uint64_t seed) {
    Rng& rng = s.rng;
    const QPointF head(kGrid / 2 + rng.Uniform(-80, 80), rng.Uniform(760, 860));
    // Starts 40 below the grid, so the stem's cut end lies outside the picture.
    QPainterPath stem(QPointF(kGrid / 2, kGrid + 40));
    stem.cubicTo(QPointF(kGrid / 2 - 260, 1600), QPointF(kGrid / 2 + 200, 1300), head);
    s.Shape(Band(stem, 60), s.widths.bold);
    for (int side : {-1, 1}) {
        const QPointF base = stem.pointAtPercent(side < 0 ? 0.3 : 0.5);
        s.Shape(Leaf(base, base + QPointF(side * 520, -200), 180), s.widths.bold);
        s.Line(base, base + QPointF(side * 440, -170), s.widths.medium);
        // A bud on a side stem.
        QPainterPath sideStem(stem.pointAtPercent(0.65));
        const QPointF bud = head + QPointF(side * 680, rng.Uniform(100, 300));
        sideStem.quadTo(stem.pointAtPercent(0.65) + QPointF(side * 300, -100), bud);
        s.Shape(Band(sideStem, 30), s.widths.medium);
        // The right bud's number is seed + 4, the same flower as the main head, while the left
        // one's is seed + 3. Seed 2 gives a rose in the middle and on the right, and a blossom on
        // the left.
        Head(s, int(seed) + 3 + (side > 0 ? 1 : 0), bud, rng.Uniform(180, 230));
    }
    // The main head follows the stem, leaves and buds so that it hides the stem's upper end.
    Head(s, int(seed), head, rng.Uniform(520, 600));
    for (int i = 0; i < 5; ++i) {
        const QPointF at(rng.Uniform(200, kGrid - 200), rng.Uniform(1650, 1900));
        if (std::abs(at.x() - kGrid / 2) < 300) continue;
        s.Shape(Heart(at, rng.Uniform(120, 170)), s.widths.medium);
    }
}

}  // namespace

void DrawFlower(Sketch& s, QString& name, std::uint64_t seed) {
    // Bouquets, wreaths and single blooms take turns, so neighbouring pictures never share a shape.
    const std::uint64_t round = seed / 3;
    switch (seed % 3) {
        case 0:
            Bouquet(s, seed);
            name = PickName({"Spring Bouquet", "Posy for You", "Meadow Bunch", "Garden Party", "Wildflowers"}, round);
            break;
        case 1:
            Wreath(s, seed);
            name = PickName({"Flower Wreath", "Spring Garland", "Welcome Wreath", "Rose Ring", "Daisy Chain"}, round);
            break;
        default:
            BigBloom(s, seed);
            name = PickName({"Big Bloom", "Sunny Blossom", "Tulip Time", "Summer Bloom", "Petal Parade"}, round);
            break;
    }
}

}  // namespace content::motifs
