/*
 * Paints food pictures, one per call, onto the shared Sketch. The entry point at the end uses the
 * remainder of the seed to choose the picture and the quotient to choose its name. The chosen
 * painter then works from back to front: the surroundings first, then the main shapes, then small
 * details. That order matters, because a filled shape hides what lies beneath it. The painters use
 * fixed coordinates on the 2048 grid and draw no random numbers, so later rounds of a picture
 * differ in name and line width but not in layout.
 */
#include "content/motifs/Sketch.h"

namespace content::motifs {

namespace {

// The unnamed namespace keeps this apart from the Box with the same signature in Vehicle.cpp. A
// radius of 0 gives square corners.
QPainterPath Box(double x, double y, double w, double h, double r = 0) {
    QPainterPath path;
    if (r > 0) path.addRoundedRect(QRectF(x, y, w, h), r, r);
    else path.addRect(QRectF(x, y, w, h));
    return path;
}

// A table top with a checked cloth: large squares along the bottom of the page.
void Tablecloth(Sketch& s, double top) {
    // The cloth runs 40 units past the left, right and bottom of the grid, so its outline there
    // falls outside and the top edge alone shows as a bold line.
    s.Shape(Box(-40, top, kGrid + 80, kGrid - top + 40), s.widths.bold);
    const double step = 256;
    for (double x = step; x < kGrid; x += step) s.Line(QPointF(x, top), QPointF(x, kGrid), s.widths.fine);
    for (double y = top + 160; y < kGrid; y += 160) s.Line(QPointF(0, y), QPointF(kGrid, y), s.widths.fine);
}

// A round frosting cap made of bumps over a rim.
QPainterPath Frosting(QPointF centre, double width, double height, int bumps) {
    QPainterPath path(centre + QPointF(-width / 2, 0));
    const double step = width / bumps;
    // A quadratic curve goes half way to its control point: width 960 with 8 bumps gives a step of
    // 120, and the bumps hang 30 below the rim. bumps must be at least 1, or the rim does not
    // reach the right side.
    for (int k = 0; k < bumps; ++k)
        path.quadTo(centre + QPointF(-width / 2 + (k + 0.5) * step, step * 0.5),
                    centre + QPointF(-width / 2 + (k + 1) * step, 0));
    // Returns from right to left over the top. This curve peaks at three quarters of height, so
    // 560 gives a cap 420 tall.
    path.cubicTo(centre + QPointF(width / 2, -height), centre + QPointF(-width / 2, -height),
                 centre + QPointF(-width / 2, 0));
    path.closeSubpath();
    return path;
}

void Cupcake(Sketch& s) {
    Tablecloth(s, 1640);
    const QPointF c(1024, 1100);
    QPainterPath cup(c + QPointF(-430, 0));
    cup.lineTo(c + QPointF(430, 0));
    cup.lineTo(c + QPointF(330, 560));
    cup.lineTo(c + QPointF(-330, 560));
    cup.closeSubpath();
    s.Shape(cup, s.widths.bold);
    // The spacing shrinks from 120 to 92 in the same proportion as the cup's half width, 430 to
    // 330, so the pleats lean in along with its sides.
    for (int k = -3; k <= 3; ++k) s.Line(c + QPointF(k * 120, 0), c + QPointF(k * 92, 560), s.widths.medium);
    s.Shape(Frosting(c + QPointF(0, 20), 960, 560, 8), s.widths.bold);
    QPainterPath swirl(c + QPointF(-360, -120));
    swirl.cubicTo(c + QPointF(-120, -40), c + QPointF(160, -220), c + QPointF(380, -120));
    // Stroke rather than Shape, because a fill closes an open curve and would paint white over the
    // frosting.
    s.Stroke(swirl, s.widths.medium);
    for (int k = 0; k < 7; ++k)
        s.Shape(Rotated(Ellipse(c + QPointF(-280 + k * 95, -250 - (k % 2) * 70), 32, 14), c + QPointF(-280 + k * 95, -250 - (k % 2) * 70), k * 0.7),
                s.widths.fine);
    s.Shape(Circle(c + QPointF(0, -470), 110), s.widths.bold);  // the cherry
    QPainterPath stalk(c + QPointF(0, -570));
    stalk.quadTo(c + QPointF(40, -700), c + QPointF(150, -740));
    s.Stroke(stalk, s.widths.medium);
}

void IceCream(Sketch& s) {
    // These come before the cone so that its tip, at y 1900, covers the middle ball.
    for (int i = 0; i < 5; ++i) s.Shape(Circle(QPointF(260 + i * 380, 1840 + (i % 2) * 60), 80), s.widths.medium);
    const QPointF c(1024, 1000);
    QPainterPath cone(c + QPointF(-330, 100));
    cone.lineTo(c + QPointF(330, 100));
    cone.lineTo(c + QPointF(0, 900));
    cone.closeSubpath();
    s.Shape(cone, s.widths.bold);
    // Without the matching restore the scoops would be clipped to the cone too.
    s.p.save();
    s.ClipTo(cone);
    for (int k = -4; k <= 4; ++k) {
        // The two lines run 800 across and 800 down in opposite directions, which makes a 45
        // degree lattice.
        s.Line(c + QPointF(k * 150 - 400, 100), c + QPointF(k * 150 + 400, 900), s.widths.fine);
        s.Line(c + QPointF(k * 150 + 400, 100), c + QPointF(k * 150 - 400, 900), s.widths.fine);
    }
    s.p.restore();
    // The full outline goes over the cut ends of the lattice. Shape would fill the cone white and
    // wipe the lattice out.
    s.Stroke(cone, s.widths.bold);
    // Three scoops, each with a drip.
    const QPointF scoops[] = {{-200, 0}, {200, 0}, {0, -360}};
    // The scoops hide the flat top edge of the cone, and the upper one comes last so that it lies
    // over the other two.
    for (const QPointF& at : scoops) {
        s.Shape(Circle(c + at, 300), s.widths.bold);
        QPainterPath drip(c + at + QPointF(-220, 180));
        drip.quadTo(c + at + QPointF(-120, 300), c + at + QPointF(-60, 200));
        drip.quadTo(c + at + QPointF(40, 330), c + at + QPointF(160, 190));
        s.Stroke(drip, s.widths.medium);
    }
    s.Shape(Circle(c + QPointF(0, -720), 90), s.widths.bold);
    for (int k = 0; k < 6; ++k) s.Shape(Circle(c + QPointF(-140 + k * 60, -420 + (k % 2) * 80), 24), s.widths.fine);
    s.Shape(Leaf(c + QPointF(120, -720), c + QPointF(330, -900), 60), s.widths.medium);
}

void LayerCake(Sketch& s) {
    Tablecloth(s, 1700);
    const QPointF c(1024, 1180);
    s.Shape(Ellipse(c + QPointF(0, 500), 700, 110), s.widths.bold);  // the plate
    s.Shape(Ellipse(c + QPointF(0, 500), 560, 70), s.widths.fine);
    const double widths[] = {1000, 780, 560};
    // bottom is the lower edge of the current layer. It goes 1660, 1360, 1060 and ends at 760, the
    // top of the cake, where the candles stand.
    double bottom = c.y() + 480;
    for (int layer = 0; layer < 3; ++layer) {
        const double w = widths[layer];
        const double h = 300;
        const QPointF mid(c.x(), bottom - h / 2);
        s.Shape(Box(mid.x() - w / 2, bottom - h, w, h, 30), s.widths.bold);
        // The icing starts 30 below the top of the layer, where the rounded corner of radius 30
        // meets the straight side.
        QPainterPath icing(QPointF(mid.x() - w / 2, bottom - h + 30));
        for (int k = 0; k < 6; ++k) {
            const double x = mid.x() - w / 2 + (k + 1) * w / 6;
            icing.quadTo(QPointF(x - w / 12, bottom - h + 140 + (k % 2) * 40), QPointF(x, bottom - h + 30));
        }
        s.Stroke(icing, s.widths.medium);
        for (int k = 0; k < 4; ++k) s.Shape(Heart(QPointF(mid.x() - w / 2 + (k + 0.5) * w / 4, bottom - 80), 70), s.widths.fine);
        bottom -= h;
    }
    for (int k = -1; k <= 1; ++k) {
        const QPointF base(c.x() + k * 160, bottom);
        s.Shape(Box(base.x() - 30, base.y() - 240, 60, 240, 12), s.widths.medium);
        s.Shape(Leaf(base + QPointF(0, -250), base + QPointF(0, -400), 50), s.widths.medium);  // the flame
    }
}

void Donuts(Sketch& s) {
    Tablecloth(s, 1660);
    const struct {
        QPointF at;
        double r;
    } donuts[] = {{{620, 760}, 380}, {{1440, 900}, 400}, {{980, 1420}, 360}};
    // Order decides the overlap: the third donut is 694 from the second while their radii add up
    // to 760, so it covers part of it.
    for (const auto& d : donuts) {
        s.Shape(Circle(d.at, d.r), s.widths.bold);
        QPainterPath glaze;
        // The radius alternates between 0.82 and 0.74 every 15 degrees. Counting up to 24
        // inclusive brings the last curve back to the start, which fits because 24 is even and so
        // has the same radius as 0.
        for (int k = 0; k <= 24; ++k) {
            const double a = k * 2 * kPi / 24;
            const QPointF p = Polar(d.at, d.r * (k % 2 == 0 ? 0.82 : 0.74), a);
            if (k == 0) glaze.moveTo(p);
            else glaze.quadTo(Polar(d.at, d.r * 0.9, a - kPi / 24), p);
        }
        glaze.closeSubpath();
        s.Shape(glaze, s.widths.medium);
        // The hole is a white disc on top of the glaze, not a cut, so the tablecloth does not show
        // through it.
        s.Shape(Circle(d.at, d.r * 0.3), s.widths.bold);
        for (int k = 0; k < 8; ++k) {
            const QPointF at = Polar(d.at, d.r * 0.55, k * 2 * kPi / 8 + 0.3);
            s.Shape(Rotated(Ellipse(at, 34, 14), at, k * 0.9), s.widths.fine);
        }
    }
}

void FruitBowl(Sketch& s) {
    Tablecloth(s, 1640);
    const QPointF c(1024, 1250);
    // Fruit first, the bowl over their lower halves.
    s.Shape(Circle(c + QPointF(-330, -200), 260), s.widths.bold);  // an apple
    s.Shape(Leaf(c + QPointF(-330, -450), c + QPointF(-160, -600), 70), s.widths.medium);
    s.Shape(Circle(c + QPointF(300, -230), 250), s.widths.bold);  // an orange
    for (int k = 0; k < 5; ++k) s.Shape(Circle(c + QPointF(300 + (k - 2) * 70, -260 + (k % 2) * 60), 20), s.widths.fine);
    QPainterPath banana(c + QPointF(-420, -420));
    banana.cubicTo(c + QPointF(-100, -760), c + QPointF(300, -700), c + QPointF(520, -440));
    banana.cubicTo(c + QPointF(260, -580), c + QPointF(-120, -600), c + QPointF(-420, -420));
    s.Shape(banana, s.widths.bold);
    // k % 3 is the column and k / 3 the row. Centres 110 apart with a radius of 70 overlap into a
    // bunch.
    for (int k = 0; k < 6; ++k) s.Shape(Circle(c + QPointF(-120 + (k % 3) * 110, -330 - (k / 3) * 100), 70), s.widths.medium);  // grapes
    QPainterPath bowl(c + QPointF(-640, -80));
    bowl.lineTo(c + QPointF(640, -80));
    bowl.cubicTo(c + QPointF(620, 300), c + QPointF(300, 420), c + QPointF(0, 420));
    bowl.cubicTo(c + QPointF(-300, 420), c + QPointF(-620, 300), c + QPointF(-640, -80));
    bowl.closeSubpath();
    s.Shape(bowl, s.widths.bold);
    // The foot starts 20 above the lowest point of the bowl and is painted after it, which covers
    // the join.
    s.Shape(Box(c.x() - 220, c.y() + 400, 440, 90, 30), s.widths.bold);
    QPainterPath band(c + QPointF(-600, 80));
    band.quadTo(c + QPointF(0, 200), c + QPointF(600, 80));
    s.Stroke(band, s.widths.medium);
    for (int k = 0; k < 5; ++k) s.Shape(Heart(c + QPointF(-360 + k * 180, 230 - (k % 2) * 20), 80), s.widths.fine);
}

void Teapot(Sketch& s) {
    Tablecloth(s, 1660);
    const QPointF c(900, 1150);
    QPainterPath spout(c + QPointF(380, 60));
    spout.cubicTo(c + QPointF(560, 40), c + QPointF(620, -180), c + QPointF(720, -260));
    spout.lineTo(c + QPointF(760, -190));
    spout.cubicTo(c + QPointF(680, -100), c + QPointF(640, 180), c + QPointF(400, 240));
    spout.closeSubpath();
    s.Shape(spout, s.widths.bold);
    QPainterPath handle(c + QPointF(-400, -120));
    handle.cubicTo(c + QPointF(-700, -160), c + QPointF(-700, 260), c + QPointF(-400, 260));
    s.Shape(Band(handle, 70), s.widths.bold);
    // Painted after the spout and handle, so the body hides the straight closing edge of the spout
    // and overlaps the ends of the handle.
    s.Shape(Ellipse(c + QPointF(0, 80), 450, 380), s.widths.bold);
    s.Shape(Box(c.x() - 260, c.y() - 360, 520, 90, 40), s.widths.bold);  // the lid
    s.Shape(Circle(c + QPointF(0, -400), 70), s.widths.bold);
    QPainterPath stripe(c + QPointF(-440, 80));
    stripe.quadTo(c + QPointF(0, 180), c + QPointF(440, 80));
    s.Stroke(stripe, s.widths.medium);
    for (int k = 0; k < 3; ++k) {
        const QPointF at = c + QPointF(-240 + k * 240, -80);
        for (int p = 0; p < 5; ++p) s.Shape(Circle(Polar(at, 55, p * 2 * kPi / 5), 42), s.widths.fine);
        // The petals come within 13 of the middle, so this disc of radius 32 covers the place
        // where they meet.
        s.Shape(Circle(at, 32), s.widths.fine);
    }
    // A cup and saucer beside it.
    const QPointF cup(1650, 1500);
    s.Shape(Ellipse(cup + QPointF(0, 110), 300, 60), s.widths.bold);
    QPainterPath body(cup + QPointF(-220, -150));
    body.lineTo(cup + QPointF(220, -150));
    body.cubicTo(cup + QPointF(220, 60), cup + QPointF(120, 110), cup + QPointF(0, 110));
    body.cubicTo(cup + QPointF(-120, 110), cup + QPointF(-220, 60), cup + QPointF(-220, -150));
    body.closeSubpath();
    QPainterPath ear(cup + QPointF(200, -100));
    ear.cubicTo(cup + QPointF(340, -110), cup + QPointF(340, 40), cup + QPointF(180, 30));
    s.Shape(Band(ear, 36), s.widths.medium);
    // The body follows the ear so that it covers the inner side of the join.
    s.Shape(body, s.widths.bold);
    s.Shape(Heart(cup + QPointF(0, -30), 110), s.widths.fine);
    for (int k = -1; k <= 1; ++k) {
        QPainterPath steam(cup + QPointF(k * 90, -190));
        steam.cubicTo(cup + QPointF(k * 90 - 50, -280), cup + QPointF(k * 90 + 50, -340), cup + QPointF(k * 90, -430));
        s.Stroke(steam, s.widths.medium);
    }
}

}  // namespace

void DrawTreat(Sketch& s, QString& name, std::uint64_t seed) {
    // Seed 14 gives picture 2, the layer cake, in round 2, named Candle Cake. Seed 20 gives the
    // same picture in round 3, where the three names start again as Birthday Cake 2. kTreats must
    // match the number of branches below.
    const std::uint64_t round = seed / kTreats;
    switch (seed % kTreats) {
        case 0: Cupcake(s); name = PickName({"Cherry Cupcake", "Party Cupcake", "Sweet Swirl"}, round); break;
        case 1: IceCream(s); name = PickName({"Triple Scoop", "Ice Cream Day", "Summer Cone"}, round); break;
        case 2: LayerCake(s); name = PickName({"Birthday Cake", "Three Tiers", "Candle Cake"}, round); break;
        case 3: Donuts(s); name = PickName({"Sprinkle Donuts", "Donut Trio", "Glazed and Happy"}, round); break;
        case 4: FruitBowl(s); name = PickName({"Fruit Bowl", "Healthy Snack", "Market Fruit"}, round); break;
        default: Teapot(s); name = PickName({"Tea Party", "Teatime", "Cup of Tea"}, round); break;
    }
}

}  // namespace content::motifs
