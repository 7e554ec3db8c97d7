/*
 * Paints vehicle pictures, one per call, onto the shared Sketch. The entry point at the end splits
 * the seed into a picture and a round for its name, then calls a painter that works from the
 * background forwards, because filled shapes hide what was painted before them. Proportions such
 * as lengths, wheel sizes and tilts come from the random source in the Sketch, and the other
 * coordinates are fixed or derived from those values. The source is a single running sequence, so
 * adding, removing or moving a draw changes the values that follow it for the same starting state.
 */
#include "content/motifs/Sketch.h"

namespace content::motifs {

namespace {

// A radius of 0 gives square corners. The rounded variant uses the same radius both ways, so half
// the height gives semicircular ends.
QPainterPath Box(double x, double y, double w, double h, double r = 0) {
    QPainterPath path;
    if (r > 0) path.addRoundedRect(QRectF(x, y, w, h), r, r);
    else path.addRect(QRectF(x, y, w, h));
    return path;
}

// Paints from the outside in, so it needs to come after the bodywork it should cover. For r 150
// the rim has radius 93 and the hub 30.
void Wheel(Sketch& s, QPointF c, double r, int spokes) {
    s.Shape(Circle(c, r), s.widths.bold);
    s.Shape(Circle(c, r * 0.62), s.widths.medium);
    for (int i = 0; i < spokes; ++i) s.Line(Polar(c, r * 0.2, i * 2 * kPi / spokes), Polar(c, r * 0.62, i * 2 * kPi / spokes), s.widths.fine);
    // The hub comes last because the spokes start on its edge, and their round ends would
    // otherwise show inside it.
    s.Shape(Circle(c, r * 0.2), s.widths.medium);
}

// A road with dashes, cut into pieces so the tarmac is not one huge area.
void Road(Sketch& s, double top) {
    // The box extends 40 units beyond the grid on three sides, which leaves just the top edge
    // visible as the border of the road.
    s.Shape(Box(-40, top, kGrid + 80, kGrid - top + 40), s.widths.bold);
    const double mid = top + (kGrid - top) * 0.45;
    for (double x = 60; x < kGrid; x += 300) s.Shape(Box(x, mid - 18, 170, 36, 12), s.widths.fine);
    // These lines lean 120 to the left and pass through the gaps between dashes. The one from x
    // 600 is at 546 when it reaches the middle of the dashes, between the dash that ends at 530
    // and the one that starts at 660.
    for (double x = 0; x < kGrid; x += 600) s.Line(QPointF(x, top), QPointF(x - 120, kGrid), s.widths.fine);
}

void Sky(Sketch& s, int clouds) {
    // Clouds take three random draws apiece, so changing the number passed in shifts the values
    // that the calling painter draws afterwards. Callers paint the sky first so that the vehicle
    // covers any cloud behind it.
    for (int i = 0; i < clouds; ++i) {
        const QPointF c(s.rng.Uniform(200, kGrid - 200), s.rng.Uniform(180, 520));
        const double w = s.rng.Uniform(220, 360);
        QPainterPath cloud;
        // With winding fill the overlaps of the three ellipses count as inside, and simplified()
        // can merge them into one outline. The default odd-even rule would turn the overlaps into
        // holes.
        cloud.setFillRule(Qt::WindingFill);
        cloud.addEllipse(c + QPointF(-w * 0.3, 0), w * 0.28, w * 0.2);
        cloud.addEllipse(c + QPointF(0, -w * 0.12), w * 0.3, w * 0.26);
        cloud.addEllipse(c + QPointF(w * 0.3, 0), w * 0.26, w * 0.19);
        s.Shape(cloud.simplified(), s.widths.medium);
    }
}

void Windows(Sketch& s, double x, double y, double w, double h, int count) {
    const double gap = w * 0.06;
    // count windows have count + 1 gaps around them, at 6 percent of w apiece. With w 1548 and
    // four windows, a gap is about 93 and a window about 271. count must be from 1 to 15, or no
    // width is left for the windows.
    const double each = (w - gap * (count + 1)) / count;
    for (int i = 0; i < count; ++i) s.Shape(Box(x + gap + i * (each + gap), y, each, h, each * 0.15), s.widths.medium);
}

void Car(Sketch& s) {
    Sky(s, 2);
    Road(s, 1480);
    // y is both the underside of the body and the height of the axles. The road starts at 1480, so
    // wheels with a radius of 150 to 190 reach down onto it.
    const double y = 1400;
    const double length = s.rng.Uniform(1300, 1550);
    // Centres the car: a length of 1300 leaves 374 on both sides. Positions along the body are
    // mostly fractions of length, so the parts spread out with it while the heights stay fixed.
    const double x = (kGrid - length) / 2;
    QPainterPath body(QPointF(x, y));
    body.lineTo(x, y - 260);
    body.quadTo(QPointF(x + 20, y - 330), QPointF(x + length * 0.22, y - 340));
    body.lineTo(x + length * 0.32, y - 600);
    body.lineTo(x + length * 0.72, y - 600);
    body.lineTo(x + length * 0.84, y - 340);
    body.quadTo(QPointF(x + length, y - 330), QPointF(x + length, y - 200));
    body.lineTo(x + length, y);
    body.closeSubpath();
    s.Shape(body, s.widths.bold);
    QPainterPath front(QPointF(x + length * 0.36, y - 360));
    front.lineTo(x + length * 0.38, y - 560);
    front.lineTo(x + length * 0.51, y - 560);
    front.lineTo(x + length * 0.51, y - 360);
    front.closeSubpath();
    s.Shape(front, s.widths.medium);
    QPainterPath back(QPointF(x + length * 0.55, y - 360));
    back.lineTo(x + length * 0.55, y - 560);
    back.lineTo(x + length * 0.69, y - 560);
    back.lineTo(x + length * 0.78, y - 360);
    back.closeSubpath();
    s.Shape(back, s.widths.medium);
    // The door line stands at 0.53, between the front window that ends at 0.51 and the back one
    // that starts at 0.55.
    s.Line(QPointF(x + length * 0.53, y - 340), QPointF(x + length * 0.53, y - 30), s.widths.medium);
    s.Shape(Box(x + length * 0.4, y - 280, 90, 28, 12), s.widths.fine);
    s.Shape(Box(x + length * 0.6, y - 280, 90, 28, 12), s.widths.fine);
    s.Shape(Ellipse(QPointF(x + length - 40, y - 250), 30, 40), s.widths.medium);
    s.Shape(Box(x - 20, y - 110, length + 40, 60, 30), s.widths.medium);
    const double r = s.rng.Uniform(150, 190);
    // The wheels come after the bumper strip and body so that they cover both.
    Wheel(s, QPointF(x + length * 0.2, y), r, 6);
    Wheel(s, QPointF(x + length * 0.8, y), r, 6);
}

void Bus(Sketch& s) {
    Sky(s, 3);
    Road(s, 1500);
    const double x = 230;
    const double w = kGrid - 460;
    // top is the only height that varies. The underside stays at 1420, level with the axles, so a
    // smaller top makes a taller bus.
    const double top = s.rng.Uniform(650, 760);
    s.Shape(Box(x, top, w, 1420 - top, 70), s.widths.bold);
    Windows(s, x + 20, top + 70, w - 40, 300, s.rng.Int(4, 6));
    // The height is chosen so that the door ends at y 1340 whatever top is: for top 700 it starts
    // at 1140 and is 200 high. The dividing line below ends at the same 1340.
    s.Shape(Box(x + 60, top + 440, 200, 1420 - top - 520, 20), s.widths.medium);  // door
    s.Line(QPointF(x + 160, top + 440), QPointF(x + 160, 1340), s.widths.fine);
    s.Shape(Box(x + 320, top + 470, w - 400, 120, 40), s.widths.medium);  // stripe
    for (int i = 0; i < 4; ++i) s.Shape(Circle(QPointF(x + 420 + i * 260, top + 530), 34), s.widths.fine);
    s.Shape(Box(x + w - 120, 1220, 80, 60, 20), s.widths.medium);
    Wheel(s, QPointF(x + 330, 1420), 150, 5);
    Wheel(s, QPointF(x + w - 330, 1420), 150, 5);
}

void Train(Sketch& s) {
    Sky(s, 2);
    // Rails and sleepers.
    s.Shape(Box(-40, 1560, kGrid + 80, 90), s.widths.bold);
    for (double x = 40; x < kGrid; x += 180) s.Shape(Box(x, 1650, 90, 120, 10), s.widths.fine);
    // y is the reference height for the engine and wagons, 20 above the rail. Their bodies end at
    // y - 90, and the wheels reach below y onto the rail.
    const double y = 1540;
    // The engine: boiler, cab, chimney.
    s.Shape(Box(180, y - 420, 620, 330, 60), s.widths.bold);
    for (double x = 300; x < 760; x += 140) s.Line(QPointF(x, y - 420), QPointF(x, y - 90), s.widths.fine);
    // The cab starts at 760 while the boiler runs to 800, so painting it second hides the end of
    // the boiler.
    s.Shape(Box(760, y - 720, 360, 630, 30), s.widths.bold);
    s.Shape(Box(810, y - 660, 260, 200, 30), s.widths.medium);
    QPainterPath roof(QPointF(730, y - 720));
    roof.lineTo(1150, y - 720);
    roof.lineTo(1110, y - 790);
    roof.lineTo(770, y - 790);
    roof.closeSubpath();
    s.Shape(roof, s.widths.bold);
    QPainterPath chimney(QPointF(260, y - 420));
    chimney.lineTo(220, y - 640);
    chimney.lineTo(380, y - 640);
    chimney.lineTo(340, y - 420);
    chimney.closeSubpath();
    s.Shape(chimney, s.widths.bold);
    // The puffs climb 110 and move 130 to the right at a time while the radius grows from 70 to
    // 136, so the smoke trails back over the engine.
    for (int i = 0; i < 4; ++i)
        s.Shape(Circle(QPointF(330 + i * 130, y - 760 - i * 110), 70 + i * 22), s.widths.medium);  // smoke
    // A wagon behind.
    const int wagons = s.rng.Int(1, 2);
    // A wagon is 380 wide with a gap of 40. The second one ends at 1970, still on the grid, but a
    // third would start at 2010 and run off it.
    for (int k = 0; k < wagons; ++k) {
        const double x = 1170 + k * 420;
        s.Shape(Box(x, y - 520, 380, 430, 24), s.widths.bold);
        s.Shape(Box(x + 50, y - 460, 280, 160, 20), s.widths.medium);
        Wheel(s, QPointF(x + 100, y - 40), 80, 4);
        Wheel(s, QPointF(x + 280, y - 40), 80, 4);
    }
    Wheel(s, QPointF(330, y - 60), 110, 6);
    Wheel(s, QPointF(620, y - 60), 110, 6);
    Wheel(s, QPointF(940, y - 60), 130, 6);
}

void Sailboat(Sketch& s) {
    Sky(s, 2);
    s.Shape(Circle(QPointF(1700, 360), 170), s.widths.bold);  // sun
    // Waves go from the farthest to the nearest, 170 lower at a time, and each one is filled down
    // past the bottom of the grid, so it hides the lower part of the one before.
    for (int b = 0; b < 4; ++b) {
        QPainterPath wave(QPointF(-40, 1400 + b * 170));
        // Nine arcs of 240 run from -40 to 2120, so the water has no visible end at either side.
        for (double x = -40; x < kGrid + 40; x += 240)
            wave.quadTo(QPointF(x + 120, 1340 + b * 170), QPointF(x + 240, 1400 + b * 170));
        wave.lineTo(kGrid + 40, kGrid + 40);
        wave.lineTo(-40, kGrid + 40);
        wave.closeSubpath();
        s.Shape(wave, s.widths.medium);
        // The boat is painted right after the farthest wave, so it covers that wave and the nearer
        // ones come in front. Its hull ends at y 1500, just above the next crests at 1540.
        if (b == 0) {
            // mast is a height measured up from the deck at 1300, so 1000 puts the masthead at y
            // 300. Sails and flag hang from that point and follow it.
            const double mast = s.rng.Uniform(880, 1080);
            QPainterPath hull(QPointF(520, 1300));
            hull.lineTo(1540, 1300);
            hull.lineTo(1380, 1500);
            hull.lineTo(680, 1500);
            hull.closeSubpath();
            s.Shape(Box(1010, 1300 - mast, 28, mast), s.widths.medium);
            QPainterPath sail(QPointF(990, 1300 - mast + 40));
            sail.quadTo(QPointF(740, 900), QPointF(600, 1240));
            sail.lineTo(990, 1240);
            sail.closeSubpath();
            s.Shape(sail, s.widths.bold);
            s.Line(QPointF(990, 1000), QPointF(700, 1000), s.widths.fine);
            QPainterPath jib(QPointF(1050, 1300 - mast + 100));
            jib.quadTo(QPointF(1300, 950), QPointF(1420, 1240));
            jib.lineTo(1050, 1240);
            jib.closeSubpath();
            s.Shape(jib, s.widths.bold);
            // The hull was built earlier but is painted after the mast and sails, so it covers the
            // foot of the mast.
            s.Shape(hull, s.widths.bold);
            for (int i = 0; i < 4; ++i) s.Shape(Circle(QPointF(760 + i * 180, 1400), 40), s.widths.fine);
            // The flag takes up the top 100 units on the right of the mast, and the jib starts
            // just where it ends.
            QPainterPath flag(QPointF(1038, 1300 - mast));
            flag.lineTo(1200, 1300 - mast + 50);
            flag.lineTo(1038, 1300 - mast + 100);
            flag.closeSubpath();
            s.Shape(flag, s.widths.medium);
        }
    }
}

void Plane(Sketch& s) {
    Sky(s, 4);
    // The parts turn about the same point c by the same angle, which keeps them joined. The nose
    // is on the right and y points down, so a negative tilt lifts it, by about 10 degrees at
    // -0.18.
    const double tilt = s.rng.Uniform(-0.18, 0.08);
    const QPointF c(1024, 1080);
    QPainterPath wing(c + QPointF(-120, 0));
    wing.lineTo(c + QPointF(-300, 560));
    wing.lineTo(c + QPointF(-120, 560));
    wing.lineTo(c + QPointF(200, 0));
    wing.closeSubpath();
    // This wing goes in before the body, which hides its root. The other wing follows the body, so
    // its root stays visible.
    s.Shape(Rotated(wing, c, tilt), s.widths.bold);
    QPainterPath body;
    body.addRoundedRect(QRectF(c.x() - 780, c.y() - 150, 1560, 300), 150, 150);
    s.Shape(Rotated(body, c, tilt), s.widths.bold);
    QPainterPath tail(c + QPointF(-620, -100));
    tail.lineTo(c + QPointF(-820, -480));
    tail.lineTo(c + QPointF(-660, -480));
    tail.lineTo(c + QPointF(-440, -100));
    tail.closeSubpath();
    s.Shape(Rotated(tail, c, tilt), s.widths.bold);
    QPainterPath top(c + QPointF(-100, -20));
    top.lineTo(c + QPointF(-300, -460));
    top.lineTo(c + QPointF(-140, -460));
    top.lineTo(c + QPointF(180, -20));
    top.closeSubpath();
    s.Shape(Rotated(top, c, tilt), s.widths.bold);
    for (int i = 0; i < 6; ++i) s.Shape(Rotated(Circle(c + QPointF(-400 + i * 150, -30), 48), c, tilt), s.widths.medium);
    s.Shape(Rotated(Box(c.x() + 560, c.y() - 110, 160, 120, 50), c, tilt), s.widths.medium);
    s.Shape(Rotated(Box(c.x() - 700, c.y() + 40, 1300, 50, 25), c, tilt), s.widths.fine);
}

void Rocket(Sketch& s) {
    for (int i = 0; i < 26; ++i) {
        const QPointF at(s.rng.Uniform(120, kGrid - 120), s.rng.Uniform(120, kGrid - 120));
        // Keeps stars out of the column from x 604 to 1444 where the rocket stands. A skipped star
        // has used two random draws and a kept one uses three, so changing this test also changes
        // the stars after it.
        if (std::abs(at.x() - 1024) < 420) continue;
        s.Shape(Star(at, s.rng.Uniform(40, 90), 20, 5), s.widths.fine);
    }
    s.Shape(Circle(QPointF(380, 420), 230), s.widths.bold);  // a planet with a ring
    s.Shape(Ellipse(QPointF(380, 420), 360, 70), s.widths.medium);
    // The smaller disc hides the middle of the ring, which makes the ring seem to pass behind the
    // planet.
    s.Shape(Circle(QPointF(380, 420), 150), s.widths.medium);
    const double x = 1024;
    QPainterPath body(QPointF(x, 260));
    body.cubicTo(QPointF(x + 330, 520), QPointF(x + 300, 1150), QPointF(x + 230, 1450));
    body.lineTo(x - 230, 1450);
    body.cubicTo(QPointF(x - 300, 1150), QPointF(x - 330, 520), QPointF(x, 260));
    // side mirrors the fin about the centre line. The fins are painted before the body, although
    // the body path already exists, so that the body covers their inner edges.
    for (int side : {-1, 1}) {
        QPainterPath fin(QPointF(x + side * 230, 1100));
        fin.lineTo(x + side * 480, 1560);
        fin.lineTo(x + side * 200, 1450);
        fin.closeSubpath();
        s.Shape(fin, s.widths.bold);
    }
    s.Shape(body, s.widths.bold);
    s.Line(QPointF(x - 250, 620), QPointF(x + 250, 620), s.widths.medium);
    s.Shape(Circle(QPointF(x, 870), 150), s.widths.bold);
    s.Shape(Circle(QPointF(x, 870), 100), s.widths.medium);
    s.Line(QPointF(x - 280, 1180), QPointF(x + 280, 1180), s.widths.medium);
    QPainterPath flame(QPointF(x - 180, 1450));
    flame.quadTo(QPointF(x - 200, 1700), QPointF(x, 1900));
    flame.quadTo(QPointF(x + 200, 1700), QPointF(x + 180, 1450));
    flame.closeSubpath();
    // The flame starts on the lower edge of the body at 1450. The inner flame is painted second,
    // because this fill would hide it.
    s.Shape(flame, s.widths.bold);
    QPainterPath inner(QPointF(x - 90, 1450));
    inner.quadTo(QPointF(x - 100, 1620), QPointF(x, 1760));
    inner.quadTo(QPointF(x + 100, 1620), QPointF(x + 90, 1450));
    inner.closeSubpath();
    s.Shape(inner, s.widths.medium);
}

void Balloon(Sketch& s) {
    Sky(s, 3);
    for (int h = 0; h < 3; ++h) {  // hills below
        QPainterPath hill(QPointF(-40, kGrid + 40));
        // The ends lie at 2088, below the grid, so the closing edge stays out of sight. The curve
        // rises half way to its control point: 1500 gives a hilltop at y 1794.
        hill.quadTo(QPointF(300 + h * 600, 1500 + (h % 2) * 120), QPointF(900 + h * 600, kGrid + 40));
        hill.closeSubpath();
        s.Shape(hill, s.widths.bold);
    }
    const QPointF c(1024, 820);
    // The envelope, its seams, the ropes and the basket are measured from r, so the balloon scales
    // as a whole while the mouth stays 280 wide.
    const double r = s.rng.Uniform(430, 520);
    QPainterPath envelope(QPointF(c.x() - 140, c.y() + r * 1.05));
    envelope.cubicTo(QPointF(c.x() - r * 1.3, c.y() + r * 0.4), QPointF(c.x() - r * 1.1, c.y() - r * 1.1),
                     QPointF(c.x(), c.y() - r * 1.05));
    envelope.cubicTo(QPointF(c.x() + r * 1.1, c.y() - r * 1.1), QPointF(c.x() + r * 1.3, c.y() + r * 0.4),
                     QPointF(c.x() + 140, c.y() + r * 1.05));
    envelope.closeSubpath();
    s.Shape(envelope, s.widths.bold);
    // save and restore limit the clip to the seams and the belt. Without the restore, the ropes
    // and basket below the envelope would be cut away.
    s.p.save();
    s.ClipTo(envelope);
    for (int i = -2; i <= 2; ++i) {
        // The seams run from 1.1 r below the centre to 1.1 r above it, beyond the envelope at 1.05
        // r, and the clip trims them to its edge.
        QPainterPath gore(QPointF(c.x() + i * 40, c.y() + r * 1.1));
        gore.quadTo(QPointF(c.x() + i * r * 0.42, c.y()), QPointF(c.x(), c.y() - r * 1.1));
        s.Stroke(gore, s.widths.medium);
    }
    s.Stroke(Ellipse(c + QPointF(0, r * 0.1), r * 1.2, r * 0.25), s.widths.medium);
    s.p.restore();
    // Stroked again over the trimmed ends. Shape would fill the envelope white and remove the
    // seams.
    s.Stroke(envelope, s.widths.bold);
    // Places the basket 180 below the mouth: with r 500 the mouth is at 1345 and the basket at
    // 1525. The ropes narrow from 140 to 110 on either side to end within its width of 260.
    const double basket = c.y() + r * 1.05 + 180;
    s.Line(QPointF(c.x() - 140, c.y() + r * 1.05), QPointF(c.x() - 110, basket), s.widths.fine);
    s.Line(QPointF(c.x() + 140, c.y() + r * 1.05), QPointF(c.x() + 110, basket), s.widths.fine);
    s.Shape(Box(c.x() - 130, basket, 260, 180, 20), s.widths.bold);
    s.Line(QPointF(c.x() - 130, basket + 60), QPointF(c.x() + 130, basket + 60), s.widths.fine);
}


// Furrowed field under a low sun: bands that bend towards the horizon.
void Field(Sketch& s, double top) {
    s.Shape(Box(-40, top, kGrid + 80, kGrid - top + 40), s.widths.bold);
    for (int i = 1; i < 6; ++i) {
        // Five furrows divide the field into six equal strips, about 100 high for top 1450. The
        // control point lifts the middle of the curve by 30.
        const double y = top + i * (kGrid - top) / 6;
        QPainterPath furrow(QPointF(-40, y));
        furrow.quadTo(QPointF(kGrid / 2, y - 60), QPointF(kGrid + 40, y));
        s.Stroke(furrow, s.widths.medium);
    }
    // The lower end is half as far again from x 1024 as the upper end, so the lines fan out as if
    // from one point above the field. The line from 150 ends at -287, and the one from 990 is
    // almost upright.
    for (double x = 150; x < kGrid; x += 420) s.Line(QPointF(x, top), QPointF(x + (x - 1024) * 0.5, kGrid), s.widths.fine);
}

void Tractor(Sketch& s) {
    Sky(s, 2);
    s.Shape(Circle(QPointF(1700, 380), 150), s.widths.bold);  // sun
    Field(s, 1450);
    const double ground = 1560;
    const double big = s.rng.Uniform(330, 380);
    // The front wheel follows the rear one: 360 gives 198. The bodywork is measured from ground -
    // big, the height of the rear axle, so a larger wheel also raises the tractor.
    const double small = big * 0.55;
    const double back = 600;
    const double front = 1520;
    // Bonnet, cab and exhaust.
    s.Shape(Box(880, ground - big - 420, 760, 380, 50), s.widths.bold);
    for (double x = 1320; x < 1600; x += 80) s.Line(QPointF(x, ground - big - 380), QPointF(x, ground - big - 90), s.widths.fine);
    s.Shape(Box(1380, ground - big - 700, 70, 300, 20), s.widths.medium);
    s.Shape(Box(1360, ground - big - 740, 110, 60, 20), s.widths.medium);
    QPainterPath cab(QPointF(380, ground - big - 60));
    cab.lineTo(420, ground - big - 900);
    cab.lineTo(960, ground - big - 900);
    cab.lineTo(980, ground - big - 60);
    cab.closeSubpath();
    // Painted over the bonnet, whose left end at 880 lies within the cab.
    s.Shape(cab, s.widths.bold);
    s.Shape(Box(470, ground - big - 840, 430, 360, 30), s.widths.medium);  // window
    s.Shape(Box(330, ground - big - 960, 700, 80, 30), s.widths.bold);     // roof
    s.Shape(Box(320, ground - big - 80, 1360, 110, 40), s.widths.medium);  // chassis
    s.Shape(Circle(QPointF(1620, ground - big - 300), 50), s.widths.medium);  // headlamp
    // A big rear wheel with treads and a small front one.
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * kPi / 16;
        // The tread is built at the right of the wheel and turned about the axle in steps of 22.5
        // degrees. The wheel painted next hides its inner 30 units, leaving 40 standing out.
        s.Shape(Rotated(Box(back + big - 30, ground - big - 40, 70, 80, 14), QPointF(back, ground - big), a), s.widths.fine);
    }
    // The centres lie one radius above ground, so both wheels touch it at y 1560 whatever their
    // sizes.
    Wheel(s, QPointF(back, ground - big), big, 8);
    Wheel(s, QPointF(front, ground - small), small, 6);
}

void FireEngine(Sketch& s) {
    Sky(s, 2);
    Road(s, 1520);
    const double ground = 1560;
    const double top = s.rng.Uniform(880, 960);
    // The body with lockers, then the cab in front.
    s.Shape(Box(200, top, 1180, ground - top - 100, 30), s.widths.bold);
    const int lockers = s.rng.Int(3, 4);
    // Three lockers get 360 units and four get 270, less a gap of 40. In both cases the last one
    // ends at 1290, inside the body that ends at 1380.
    const double each = 1080.0 / lockers;
    for (int i = 0; i < lockers; ++i) {
        // The height cancels top out, so the doors end at ground - 220, where the dividing line
        // below also stops.
        s.Shape(Box(250 + i * each, top + 80, each - 40, ground - top - 300, 20), s.widths.medium);
        s.Line(QPointF(250 + i * each + (each - 40) / 2, top + 80), QPointF(250 + i * each + (each - 40) / 2, ground - 220),
               s.widths.fine);
    }
    QPainterPath cab(QPointF(1380, ground - 100));
    cab.lineTo(1380, top - 220);
    cab.lineTo(1650, top - 220);
    cab.lineTo(1850, top + 100);
    cab.lineTo(1850, ground - 100);
    cab.closeSubpath();
    s.Shape(cab, s.widths.bold);
    QPainterPath glass(QPointF(1440, top - 160));
    glass.lineTo(1620, top - 160);
    glass.lineTo(1770, top + 90);
    glass.lineTo(1440, top + 90);
    glass.closeSubpath();
    s.Shape(glass, s.widths.medium);
    s.Shape(Box(1440, top + 170, 160, 40, 16), s.widths.fine);  // door handle
    s.Shape(Box(1480, top - 300, 140, 80, 30), s.widths.medium);  // siren
    s.Shape(Box(160, ground - 160, 1730, 80, 30), s.widths.medium);  // bumper
    // The ladder on the roof: two rails and rungs.
    const double tilt = -s.rng.Uniform(0.12, 0.3);
    QPainterPath ladder;
    ladder.addRect(QRectF(240, top - 190, 1300, 150));
    // Rails and rungs are laid out level and then turned by the same tilt about the same point. A
    // different pivot for either would pull the rungs out of the frame.
    s.Shape(Rotated(ladder, QPointF(1300, top - 60), tilt), s.widths.bold);
    for (double x = 340; x < 1540; x += 130) {
        QPainterPath rung(QPointF(x, top - 190));
        rung.lineTo(x, top - 40);
        // The rungs are single lines without an area, so they are stroked on top of the white
        // ladder. The loop places ten, from x 340 to 1510.
        s.Stroke(Rotated(rung, QPointF(1300, top - 60), tilt), s.widths.medium);
    }
    // The turntable sits over the pivot and is painted after the ladder, so it covers the point
    // about which the ladder turns.
    s.Shape(Box(1250, top - 80, 100, 80, 10), s.widths.medium);  // turntable
    s.Shape(Circle(QPointF(700, top + (ground - top) / 2 + 40), 110), s.widths.medium);  // hose reel
    s.Shape(Circle(QPointF(700, top + (ground - top) / 2 + 40), 45), s.widths.fine);
    Wheel(s, QPointF(520, ground - 40), 150, 6);
    Wheel(s, QPointF(1000, ground - 40), 150, 6);
    Wheel(s, QPointF(1620, ground - 40), 150, 6);
}

void Submarine(Sketch& s) {
    // Sea floor with rocks and weed, bubbles going up.
    QPainterPath floor(QPointF(-40, 1750));
    for (double x = -40; x < kGrid + 40; x += 360) floor.quadTo(QPointF(x + 180, 1660), QPointF(x + 360, 1750));
    floor.lineTo(kGrid + 40, kGrid + 40);
    floor.lineTo(-40, kGrid + 40);
    floor.closeSubpath();
    s.Shape(floor, s.widths.bold);
    for (int i = 0; i < 5; ++i) {
        const double x = 160 + i * 420 + s.rng.Uniform(-40, 40);
        QPainterPath weed(QPointF(x, 1760));
        // The stems start at y 1760, just below the floor line, and are painted after the floor so
        // their roots show. With half the band width added they reach up to 1270 at most, while
        // the hull goes no lower than 1260.
        weed.cubicTo(QPointF(x - 90, 1560), QPointF(x + 90, 1460), QPointF(x, 1300 + s.rng.Uniform(0, 120)));
        s.Shape(Band(weed, 60), s.widths.medium);
    }
    for (int i = 0; i < 4; ++i) s.Shape(Ellipse(QPointF(300 + i * 480, 1880), 130, 70), s.widths.medium);
    const double y = s.rng.Uniform(900, 1000);
    QPainterPath hull;
    // The radius is half the height of 520, which makes both ends of the hull semicircles.
    hull.addRoundedRect(QRectF(260, y - 260, 1420, 520), 260, 260);
    QPainterPath tower;
    tower.addRoundedRect(QRectF(820, y - 520, 420, 320), 60, 60);
    s.Shape(tower, s.widths.bold);
    s.Shape(Box(1120, y - 760, 40, 260), s.widths.medium);  // periscope
    s.Shape(Box(1120, y - 780, 140, 50, 20), s.widths.medium);
    // The propeller behind the hull.
    for (int k : {-1, 1}) s.Shape(Ellipse(QPointF(170, y + k * 120), 60, 110), s.widths.medium);
    // Painted after the tower, which reaches 60 below the top of the hull, so the hull hides its
    // foot.
    s.Shape(hull, s.widths.bold);
    // This seam and the next are 40 units into the round ends, where the hull is still about 257
    // high on either side of y, so lines of 250 stay inside it.
    s.Line(QPointF(480, y - 250), QPointF(480, y + 250), s.widths.medium);
    s.Line(QPointF(1460, y - 250), QPointF(1460, y + 250), s.widths.medium);
    for (int i = 0; i < 4; ++i) {
        const QPointF at(640 + i * 230, y);
        s.Shape(Circle(at, 80), s.widths.bold);
        s.Shape(Circle(at, 50), s.widths.fine);
    }
    s.Shape(Circle(QPointF(1560, y), 60), s.widths.medium);  // headlamp
    // The bubbles rise 90 at a time and grow from radius 25 to 61.
    for (int i = 0; i < 7; ++i)
        s.Shape(Circle(QPointF(1000 + s.rng.Uniform(-300, 600), y - 560 - i * 90), 25 + i * 6), s.widths.fine);
}

void Scooter(Sketch& s) {
    Sky(s, 3);
    Road(s, 1560);
    const double ground = 1600;
    // The bodywork is placed from ground - r, the axle height, so larger wheels lift the scooter
    // without changing its shape. With r 180 the axles are at y 1420.
    const double r = s.rng.Uniform(170, 200);
    const QPointF rear(620, ground - r);
    const QPointF front(1480, ground - r);
    // Body: a curved shell over the rear wheel running into the floorboard and the front shield.
    QPainterPath body(QPointF(360, ground - r - 80));
    body.cubicTo(QPointF(360, ground - r - 520), QPointF(900, ground - r - 520), QPointF(980, ground - r - 260));
    body.lineTo(1260, ground - r - 220);
    body.lineTo(1320, ground - r - 900);
    body.lineTo(1460, ground - r - 900);
    body.quadTo(QPointF(1500, ground - r - 300), QPointF(1560, ground - r - 80));
    // Closing draws the straight underside, 80 above the axles. The wheels come at the very end
    // and cover parts of it.
    body.closeSubpath();
    s.Shape(Box(1400, ground - r - 820, 40, 700), s.widths.medium);  // fork
    s.Shape(body, s.widths.bold);
    QPainterPath seat(QPointF(420, ground - r - 420));
    seat.quadTo(QPointF(650, ground - r - 560), QPointF(900, ground - r - 440));
    seat.lineTo(880, ground - r - 380);
    seat.lineTo(440, ground - r - 360);
    seat.closeSubpath();
    s.Shape(seat, s.widths.bold);
    s.Shape(Ellipse(QPointF(640, ground - r - 220), 180, 90), s.widths.medium);  // side panel
    s.Shape(Box(1180, ground - r - 1040, 400, 70, 35), s.widths.bold);           // handlebar
    s.Shape(Circle(QPointF(1520, ground - r - 760), 80), s.widths.medium);      // headlamp
    s.Shape(Circle(QPointF(1520, ground - r - 760), 45), s.widths.fine);
    s.Shape(Box(1280, ground - r - 1180, 60, 140, 20), s.widths.medium);       // mirror stalk
    // Painted after the stalk, whose upper 10 units it covers, while the foot of the stalk stands
    // on the handlebar.
    s.Shape(Ellipse(QPointF(1310, ground - r - 1220), 80, 50), s.widths.medium);
    Wheel(s, rear, r, 5);
    Wheel(s, front, r, 5);
}

void Helicopter(Sketch& s) {
    Sky(s, 4);
    for (int h = 0; h < 2; ++h) {  // hills with a landing pad
        QPainterPath hill(QPointF(-40, kGrid + 40));
        hill.quadTo(QPointF(500 + h * 900, 1580 + h * 100), QPointF(1100 + h * 900, kGrid + 40));
        hill.closeSubpath();
        s.Shape(hill, s.widths.bold);
    }
    // The parts are placed from c and nearly all turn about it by the full tilt, so a new part
    // needs the same Rotated call to stay attached.
    const QPointF c(1000, s.rng.Uniform(950, 1050));
    const double tilt = s.rng.Uniform(-0.12, 0.05);
    QPainterPath boom(c + QPointF(300, -80));
    boom.lineTo(c + QPointF(900, -60));
    boom.lineTo(c + QPointF(900, 20));
    boom.lineTo(c + QPointF(300, 100));
    boom.closeSubpath();
    s.Shape(Rotated(boom, c, tilt), s.widths.bold);
    QPainterPath fin(c + QPointF(820, -40));
    fin.lineTo(c + QPointF(900, -300));
    fin.lineTo(c + QPointF(980, -300));
    fin.lineTo(c + QPointF(940, 10));
    fin.closeSubpath();
    s.Shape(Rotated(fin, c, tilt), s.widths.bold);
    s.Shape(Rotated(Circle(c + QPointF(930, -170), 90), c, tilt), s.widths.medium);  // tail rotor
    s.Shape(Rotated(Circle(c + QPointF(930, -170), 25), c, tilt), s.widths.fine);
    for (int k : {-1, 1}) {  // skids
        s.Shape(Rotated(Box(c.x() - 260 + k * 40, c.y() + 300, 40, 140), c, tilt), s.widths.medium);
        // k moves the second runner 60 to the right and 16 down, so the two do not coincide and
        // the rear one shows behind the front one.
        s.Shape(Rotated(Box(c.x() - 520 + k * 30, c.y() + 420 + k * 8, 700, 50, 25), c, tilt), s.widths.medium);
    }
    // Comes after the boom, whose front end at 300 lies inside the ellipse and is hidden by it.
    s.Shape(Rotated(Ellipse(c, 420, 320), c, tilt), s.widths.bold);  // cabin
    // The intersection keeps the part of the ellipse left of and above c, giving a windscreen with
    // a straight back and lower edge. It is cut before the turn, so those edges tilt with the
    // cabin.
    QPainterPath glass = Ellipse(c + QPointF(-150, -40), 230, 200).intersected(Box(c.x() - 420, c.y() - 300, 420, 300));
    s.Shape(Rotated(glass, c, tilt), s.widths.medium);
    s.Shape(Rotated(Box(c.x() + 60, c.y() - 200, 180, 160, 40), c, tilt), s.widths.medium);
    s.Shape(Rotated(Box(c.x() - 40, c.y() - 390, 80, 80, 20), c, tilt), s.widths.medium);  // mast
    // Half the tilt keeps the rotor flatter than the body: -0.12 for the cabin means -0.06 here.
    // The disc painted next covers the place where rotor and mast cross.
    s.Shape(Rotated(Box(c.x() - 900, c.y() - 430, 1800, 60, 30), c, tilt * 0.5), s.widths.bold);  // rotor
    s.Shape(Rotated(Circle(c + QPointF(0, -400), 45), c, tilt), s.widths.medium);
}
}  // namespace

void DrawVehicle(Sketch& s, QString& name, std::uint64_t seed) {
    // Seed 31 gives picture 7, the tractor, in round 2, named Big Wheels. Seed 55 gives the
    // tractor in round 4, where its four names start again as Farm Tractor 2. kVehicles must grow
    // along with a new case, or the remainder does not reach it, and a remainder without a case
    // falls to the helicopter.
    const std::uint64_t round = seed / kVehicles;
    switch (seed % kVehicles) {
        case 0: Car(s); name = PickName({"Little Red Car", "Road Trip", "Weekend Drive", "City Car"}, round); break;
        case 1: Bus(s); name = PickName({"School Bus", "City Bus", "Bus Stop", "Tour Bus"}, round); break;
        case 2: Train(s); name = PickName({"Steam Train", "Choo Choo", "Country Line", "Little Engine"}, round); break;
        case 3: Sailboat(s); name = PickName({"Sailing Boat", "Sunny Sail", "Harbour Breeze", "Regatta"}, round); break;
        case 4: Plane(s); name = PickName({"Aeroplane", "High Flyer", "Holiday Flight", "Sky Trip"}, round); break;
        case 5: Rocket(s); name = PickName({"Space Rocket", "Moon Shot", "Blast Off", "Star Voyager"}, round); break;
        case 6: Balloon(s); name = PickName({"Hot Air Balloon", "Up and Away", "Balloon Ride", "Sky Basket"}, round); break;
        case 7: Tractor(s); name = PickName({"Farm Tractor", "Ploughing Day", "Big Wheels", "Harvest Tractor"}, round); break;
        case 8: FireEngine(s); name = PickName({"Fire Engine", "To the Rescue", "Ladder Truck", "Fire Station"}, round); break;
        case 9: Submarine(s); name = PickName({"Yellow Submarine", "Deep Dive", "Periscope Up", "Sea Explorer"}, round); break;
        case 10: Scooter(s); name = PickName({"Scooter", "Zip Around", "Seaside Scooter", "Little Moped"}, round); break;
        default: Helicopter(s); name = PickName({"Helicopter", "Rotor Ride", "Sky Rescue", "Whirlybird"}, round); break;
    }
}

}  // namespace content::motifs
