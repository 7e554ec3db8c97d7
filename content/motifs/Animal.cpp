/*
 * Draws a line-art animal scene chosen by a seed, with small trinkets behind it, and names the
 * picture. DrawAnimal scatters the trinkets, mirrors every second round of seeds and calls one
 * animal function; these share Eye, Scales and Grass. Painting goes from back to front: a shape
 * drawn later covers what lies under it, so the order of calls decides which joints and roots stay
 * hidden. The sketch's random numbers are shared too, so one draw more or less changes what is
 * random after it. Positions are canvas units, with y growing downwards.
 */
#include "content/motifs/Sketch.h"

namespace content::motifs {

namespace {

// Three circles, one inside the other, drawn largest first so that each stays visible and leaves
// an area to colour. The offsets keep them nested: the middle one reaches 0.15 r + 0.55 r = 0.7 r
// from the centre, and the smallest lies 0.25 r from the middle one's centre and reaches 0.43 r of
// its 0.55 r.
void Eye(Sketch& s, QPointF c, double r) {
    s.Shape(Circle(c, r), s.widths.medium);
    s.Shape(Circle(c + QPointF(0, r * 0.15), r * 0.55), s.widths.fine);
    s.Shape(Circle(c + QPointF(-r * 0.15, -r * 0.05), r * 0.18), s.widths.fine);
}

// Rows of scallops clipped to a shape: scales, feathers or a shell's plates.
void Scales(Sketch& s, const QPainterPath& clip, double size) {
    // The clip must be lifted again before the outline is stroked at the end: inside it, the outer
    // half of the bold line would be cut off. The outline comes last so that it covers the cut
    // ends of the scallops. Nothing here fills the shape, so a caller that wants it blank paints
    // it white first, as Owl and Fish do.
    s.p.save();
    s.ClipTo(clip);
    const QRectF box = clip.boundingRect();
    int row = 0;
    // Rows are 0.7 of a size apart and odd rows move half a size sideways, as roof tiles do: at
    // size 110 the step is 77 and the shift 55. Starting and ending a full size outside the box
    // leaves no bare strip at the edges.
    for (double y = box.top() - size; y < box.bottom() + size; y += size * 0.7, ++row) {
        for (double x = box.left() - size + (row % 2) * size / 2; x < box.right() + size; x += size) {
            QPainterPath arc(QPointF(x - size / 2, y));
            arc.cubicTo(QPointF(x - size / 2, y + size * 0.7), QPointF(x + size / 2, y + size * 0.7),
                        QPointF(x + size / 2, y));
            s.Stroke(arc, s.widths.fine);
        }
    }
    s.p.restore();
    s.Stroke(clip, s.widths.bold);
}

// Fills the picture from y down, so it has to be called before the animal. The control point of a
// hump is 16 to 48 units above the line and the curve rises half as far, 8 to 24. The sides and
// the bottom run past the canvas, which keeps the closing outline out of sight.
void Grass(Sketch& s, double y) {
    QPainterPath ground(QPointF(-20, y));
    for (double x = 0; x <= kGrid + 100; x += 200)
        ground.quadTo(QPointF(x + 100, y - 40 * s.rng.Uniform(0.4, 1.2)), QPointF(x + 200, y));
    ground.lineTo(kGrid + 40, kGrid + 40);
    ground.lineTo(-40, kGrid + 40);
    ground.closeSubpath();
    s.Shape(ground, s.widths.bold);
    for (int i = 0; i < 9; ++i) {
        // A root lies at least 60 below the ground line and the blade rises 90, so a tip can stand
        // up to 30 above that line. The range needs y + 60 to stay under kGrid - 60; the callers
        // pass 1640 to 1760.
        const QPointF at(s.rng.Uniform(80, kGrid - 80), s.rng.Uniform(y + 60, kGrid - 60));
        s.Shape(Leaf(at, at + QPointF(s.rng.Uniform(-30, 30), -90), 22), s.widths.fine);
    }
}

// Built from the tail forwards: torso, belly and feet, then ears, head and face. The torso's top
// is at y 1030 and the head reaches down to 760 + 280 = 1040, so they overlap by 10 units; raising
// the head by more than that would open a gap at the neck.
void Cat(Sketch& s) {
    Grass(s, 1760);
    const QPointF body(1024, 1360);
    QPainterPath tail(body + QPointF(260, 300));
    tail.cubicTo(body + QPointF(620, 280), body + QPointF(640, -200), body + QPointF(450, -320));
    s.Shape(Band(tail, 80), s.widths.bold);
    QPainterPath torso(body + QPointF(-330, 420));
    torso.cubicTo(body + QPointF(-430, 80), body + QPointF(-280, -330), body + QPointF(0, -330));
    torso.cubicTo(body + QPointF(280, -330), body + QPointF(430, 80), body + QPointF(330, 420));
    torso.closeSubpath();
    s.Shape(torso, s.widths.bold);
    s.Shape(Ellipse(body + QPointF(0, 90), 170, 230), s.widths.medium);  // belly
    s.Shape(Ellipse(body + QPointF(-150, 410), 120, 60), s.widths.medium);
    s.Shape(Ellipse(body + QPointF(150, 410), 120, 60), s.widths.medium);
    const QPointF head(1024, 760);
    // The ears come before the head because their lower corners lie inside its outline: for (290,
    // -90) the ellipse sum is 0.77 + 0.10, below 1. The head then hides the base, and the ears
    // seem to grow from behind it. The factor side, -1 or 1, mirrors x for the pair.
    for (int side : {-1, 1}) {
        QPainterPath ear(head + QPointF(side * 290, -90));
        ear.lineTo(head + QPointF(side * 270, -400));
        ear.lineTo(head + QPointF(side * 70, -250));
        ear.closeSubpath();
        s.Shape(ear, s.widths.bold);
        QPainterPath inner(head + QPointF(side * 250, -150));
        inner.lineTo(head + QPointF(side * 245, -320));
        inner.lineTo(head + QPointF(side * 130, -240));
        inner.closeSubpath();
        s.Shape(inner, s.widths.fine);
    }
    s.Shape(Ellipse(head, 330, 280), s.widths.bold);
    Eye(s, head + QPointF(-120, -40), 62);
    Eye(s, head + QPointF(120, -40), 62);
    QPainterPath nose(head + QPointF(-32, 60));
    nose.lineTo(head + QPointF(32, 60));
    nose.lineTo(head + QPointF(0, 95));
    nose.closeSubpath();
    s.Shape(nose, s.widths.fine);
    QPainterPath mouth(head + QPointF(-70, 130));
    mouth.quadTo(head + QPointF(-35, 170), head + QPointF(0, 95));
    mouth.quadTo(head + QPointF(35, 170), head + QPointF(70, 130));
    s.Stroke(mouth, s.widths.fine);
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k)
            s.Line(head + QPointF(side * 150, 80 + k * 30), head + QPointF(side * 300, 50 + k * 50), s.widths.fine);
    // Collar with a bell.
    QPainterPath collar(head + QPointF(-230, 250));
    collar.quadTo(head + QPointF(0, 340), head + QPointF(230, 250));
    s.Shape(Band(collar, 50), s.widths.medium);
    s.Shape(Circle(head + QPointF(0, 340), 50), s.widths.medium);
    s.Line(head + QPointF(-30, 350), head + QPointF(30, 350), s.widths.fine);
}

// Uses no random numbers, so from seed to seed the owl itself changes only in the direction it
// faces. The branch goes first so that the body stands in front of it, and the toes come last so
// that they close over the branch.
void Owl(Sketch& s) {
    QPainterPath branch(QPointF(-20, 1650));
    branch.cubicTo(QPointF(600, 1600), QPointF(1300, 1720), QPointF(kGrid + 20, 1580));
    s.Shape(Band(branch, 90), s.widths.bold);
    for (double x : {300.0, 1650.0}) {
        const QPointF base(x, 1640);
        s.Shape(Leaf(base, base + QPointF(130, 170), 55), s.widths.medium);
        s.Line(base, base + QPointF(110, 145), s.widths.fine);
    }
    const QPointF c(1024, 1050);
    QPainterPath body(c + QPointF(0, -560));
    body.cubicTo(c + QPointF(520, -560), c + QPointF(560, 560), c + QPointF(0, 580));
    body.cubicTo(c + QPointF(-560, 560), c + QPointF(-520, -560), c + QPointF(0, -560));
    s.Shape(body, s.widths.bold);
    for (int side : {-1, 1}) {
        QPainterPath tuft(c + QPointF(side * 150, -520));
        tuft.lineTo(c + QPointF(side * 380, -700));
        tuft.lineTo(c + QPointF(side * 380, -380));
        tuft.closeSubpath();
        s.Shape(tuft, s.widths.bold);
        QPainterPath wing(c + QPointF(side * 380, -120));
        wing.cubicTo(c + QPointF(side * 560, 100), c + QPointF(side * 480, 420), c + QPointF(side * 250, 500));
        wing.cubicTo(c + QPointF(side * 330, 250), c + QPointF(side * 320, 50), c + QPointF(side * 380, -120));
        s.Shape(wing, s.widths.medium);
    }
    const QPainterPath belly = Ellipse(c + QPointF(0, 230), 260, 320);
    // Scales draws lines and no fill, so the belly is painted white without a pen first; its
    // outline is the last thing that Scales strokes.
    s.p.setBrush(Qt::white);
    s.p.setPen(Qt::NoPen);
    s.p.drawPath(belly);
    Scales(s, belly, 110);
    for (int side : {-1, 1}) {
        s.Shape(Circle(c + QPointF(side * 190, -250), 170), s.widths.bold);
        Eye(s, c + QPointF(side * 190, -250), 100);
    }
    QPainterPath beak(c + QPointF(-55, -140));
    beak.lineTo(c + QPointF(55, -140));
    beak.lineTo(c + QPointF(0, -30));
    beak.closeSubpath();
    s.Shape(beak, s.widths.medium);
    for (int side : {-1, 1})
        for (int k = -1; k <= 1; ++k)
            s.Shape(Ellipse(c + QPointF(side * 150 + k * 45, 590), 26, 50), s.widths.fine);
}

void Fish(Sketch& s) {
    // Sea floor with weed and pebbles, then bubbles rising.
    QPainterPath floor(QPointF(-20, 1800));
    floor.cubicTo(QPointF(600, 1720), QPointF(1400, 1880), QPointF(kGrid + 20, 1760));
    floor.lineTo(kGrid + 20, kGrid + 20);
    floor.lineTo(-20, kGrid + 20);
    floor.closeSubpath();
    // The weed is drawn before the floor although the floor's path is already built. The stems
    // start at y 1850, below the floor's surface at about 1800, so the floor hides their roots.
    for (double x : {220.0, 420.0, 1640.0, 1840.0}) {
        QPainterPath weed(QPointF(x, 1850));
        weed.cubicTo(QPointF(x - 120, 1600), QPointF(x + 120, 1450), QPointF(x - 20, 1180 + s.rng.Uniform(0, 200)));
        s.Shape(Band(weed, 60), s.widths.medium);
    }
    s.Shape(floor, s.widths.bold);
    for (int i = 0; i < 6; ++i) s.Shape(Ellipse(QPointF(300 + i * 290, 1900), 70, 40), s.widths.fine);
    const QPointF c(980, 980);
    QPainterPath tail(c + QPointF(480, 0));
    tail.lineTo(c + QPointF(820, -330));
    tail.quadTo(c + QPointF(720, 0), c + QPointF(820, 330));
    tail.closeSubpath();
    s.Shape(tail, s.widths.bold);
    for (int k = -1; k <= 1; ++k) s.Line(c + QPointF(560, k * 40), c + QPointF(760, k * 210), s.widths.fine);
    QPainterPath top(c + QPointF(-150, -330));
    top.quadTo(c + QPointF(100, -600), c + QPointF(330, -280));
    top.closeSubpath();
    s.Shape(top, s.widths.medium);
    QPainterPath body(c + QPointF(-600, 0));
    body.cubicTo(c + QPointF(-400, -480), c + QPointF(350, -440), c + QPointF(540, 0));
    body.cubicTo(c + QPointF(350, 440), c + QPointF(-400, 480), c + QPointF(-600, 0));
    s.p.setBrush(Qt::white);
    s.p.setPen(Qt::NoPen);
    s.p.drawPath(body);
    Scales(s, body, 120);
    QPainterPath face(c + QPointF(-250, -340));
    face.quadTo(c + QPointF(-120, 0), c + QPointF(-250, 340));
    face.lineTo(c + QPointF(-600, 0));
    face.closeSubpath();
    // The face's corners at y -340 and 340 lie about 25 units outside the body at that point.
    // Drawing just the part common to both trims them, so the face ends on the body's outline.
    s.Shape(face.intersected(body), s.widths.medium);
    Eye(s, c + QPointF(-380, -90), 70);
    s.Shape(Leaf(c + QPointF(-50, 120), c + QPointF(150, 300), 60), s.widths.medium);
    for (int i = 0; i < 7; ++i) {
        const QPointF at(s.rng.Uniform(150, 650), s.rng.Uniform(150, 650));
        s.Shape(Circle(at, s.rng.Uniform(25, 60)), s.widths.fine);
    }
}

void Turtle(Sketch& s) {
    Grass(s, 1700);
    const QPointF c(1024, 1200);
    for (int side : {-1, 1}) {
        s.Shape(Ellipse(c + QPointF(side * 380, 330), 110, 150), s.widths.bold);
        s.Shape(Ellipse(c + QPointF(side * 150, 380), 100, 130), s.widths.bold);
    }
    QPainterPath tail(c + QPointF(600, 200));
    tail.lineTo(c + QPointF(760, 300));
    tail.lineTo(c + QPointF(600, 290));
    tail.closeSubpath();
    s.Shape(tail, s.widths.medium);
    QPainterPath neck(c + QPointF(-560, 180));
    neck.quadTo(c + QPointF(-700, 0), c + QPointF(-760, -230));
    s.Shape(Band(neck, 150), s.widths.bold);
    s.Shape(Ellipse(c + QPointF(-790, -310), 170, 140), s.widths.bold);
    Eye(s, c + QPointF(-830, -360), 45);
    QPainterPath smile(c + QPointF(-900, -240));
    smile.quadTo(c + QPointF(-820, -200), c + QPointF(-740, -250));
    s.Stroke(smile, s.widths.fine);
    QPainterPath shell(c + QPointF(-640, 300));
    shell.cubicTo(c + QPointF(-640, -520), c + QPointF(640, -520), c + QPointF(640, 300));
    shell.closeSubpath();
    s.Shape(shell, s.widths.bold);
    // Plates: hexagons clipped to the shell, the classic tortoise look.
    s.p.save();
    s.ClipTo(shell);
    const double r = 150;
    // The hexagons stand on a corner and share their sides: centres are r * sqrt(3) = 260 apart in
    // a row, rows are 1.5 r = 225 apart, and odd rows move by half a column, 130. Changing one of
    // these without the others opens gaps or overlaps. Columns -5 to 5 and the six rows reach past
    // the shell's sides and top, and the clip cuts off the excess.
    for (int row = 0; row < 6; ++row) {
        for (int col = -5; col <= 5; ++col) {
            const QPointF at = c + QPointF(col * r * std::sqrt(3.0) + (row % 2) * r * std::sqrt(3.0) / 2, 200 - row * r * 1.5);
            QPolygonF hex;
            for (int k = 0; k < 6; ++k) hex << Polar(at, r, kPi / 6 + k * kPi / 3);
            QPainterPath plate;
            plate.addPolygon(hex);
            plate.closeSubpath();
            s.Stroke(plate, s.widths.medium);
            s.Stroke(Circle(at, r * 0.45), s.widths.fine);
        }
    }
    s.p.restore();
    s.Stroke(shell, s.widths.bold);
    QPainterPath rim(c + QPointF(-660, 300));
    rim.lineTo(c + QPointF(660, 300));
    s.Shape(Band(rim, 70), s.widths.medium);
}

// Both wings start 30 units from the middle line, and the body, 55 wide to each side, is drawn
// after them, so it covers the wing roots. The head does the same for the antennae, which start
// inside its circle.
void Butterfly(Sketch& s) {
    const QPointF c(1024, 980);
    for (int side : {-1, 1}) {
        QPainterPath upper(c + QPointF(side * 30, -60));
        upper.cubicTo(c + QPointF(side * 300, -700), c + QPointF(side * 950, -600), c + QPointF(side * 820, -160));
        upper.cubicTo(c + QPointF(side * 760, 20), c + QPointF(side * 300, 40), c + QPointF(side * 30, -60));
        s.Shape(upper, s.widths.bold);
        QPainterPath lower(c + QPointF(side * 30, 40));
        lower.cubicTo(c + QPointF(side * 650, 40), c + QPointF(side * 800, 520), c + QPointF(side * 480, 640));
        lower.cubicTo(c + QPointF(side * 250, 720), c + QPointF(side * 80, 400), c + QPointF(side * 30, 40));
        s.Shape(lower, s.widths.bold);
        // Veins and spots: the same on both wings, which makes the picture read as a butterfly at once.
        for (int k = 0; k < 3; ++k) {
            QPainterPath vein(c + QPointF(side * 60, -50));
            vein.quadTo(c + QPointF(side * (300 + k * 60), -200 - k * 120), c + QPointF(side * (560 + k * 80), -470 + k * 150));
            s.Stroke(vein, s.widths.fine);
        }
        s.Shape(Circle(c + QPointF(side * 600, -300), 95), s.widths.medium);
        s.Shape(Circle(c + QPointF(side * 600, -300), 40), s.widths.fine);
        s.Shape(Ellipse(c + QPointF(side * 420, 360), 120, 90), s.widths.medium);
        s.Shape(Heart(c + QPointF(side * 420, 360), 90), s.widths.fine);
        // The condition subtracts -60 for the last spot, which lowers it: the first three are at y
        // -570, -560 and -550, the fourth at -540 + 60 = -480.
        for (int k = 0; k < 4; ++k) s.Shape(Circle(c + QPointF(side * (250 + k * 130), -570 + k * 10 - (k == 3 ? -60 : 0)), 30), s.widths.fine);
        QPainterPath antenna(c + QPointF(side * 15, -230));
        antenna.cubicTo(c + QPointF(side * 60, -420), c + QPointF(side * 160, -500), c + QPointF(side * 230, -560));
        s.Stroke(antenna, s.widths.medium);
        s.Shape(Circle(c + QPointF(side * 240, -570), 34), s.widths.medium);
    }
    s.Shape(Ellipse(c + QPointF(0, 120), 55, 330), s.widths.bold);
    s.Shape(Circle(c + QPointF(0, -250), 70), s.widths.bold);
    for (int k = 0; k < 4; ++k) s.Line(c + QPointF(-50, k * 90), c + QPointF(50, k * 90), s.widths.fine);
    for (int i = 0; i < 3; ++i) {
        const QPointF at(350 + i * 670, 1820);
        for (int p = 0; p < 5; ++p) s.Shape(Circle(Polar(at, 70, p * 2 * kPi / 5), 55), s.widths.medium);
        s.Shape(Circle(at, 45), s.widths.medium);
    }
}

void Snail(Sketch& s) {
    Grass(s, 1640);
    for (double x : {330.0, 1750.0}) {
        s.Shape(Ellipse(QPointF(x, 1560), 70, 140), s.widths.medium);
        QPainterPath cap(QPointF(x - 220, 1450));
        cap.cubicTo(QPointF(x - 200, 1150), QPointF(x + 200, 1150), QPointF(x + 220, 1450));
        cap.closeSubpath();
        s.Shape(cap, s.widths.bold);
        for (int k = 0; k < 3; ++k) s.Shape(Circle(QPointF(x - 100 + k * 100, 1330 + (k % 2) * 50), 30), s.widths.fine);
    }
    const QPointF c(1080, 1080);
    QPainterPath foot(c + QPointF(-650, 520));
    foot.cubicTo(c + QPointF(-700, 300), c + QPointF(-560, 220), c + QPointF(-470, 280));
    foot.lineTo(c + QPointF(600, 420));
    foot.quadTo(c + QPointF(700, 520), c + QPointF(560, 560));
    foot.closeSubpath();
    // side runs over 0 and 1 here, not -1 and 1, because the snail is seen from the side: the
    // factor moves the second stalk instead of mirroring it, from a knob at x -720 to one at -530.
    // The foot is drawn next and hides the lower ends at y 290.
    for (int side : {0, 1}) {
        QPainterPath stalk(c + QPointF(-590 + side * 60, 290));
        stalk.quadTo(c + QPointF(-650 + side * 140, 100), c + QPointF(-720 + side * 190, -50));
        s.Stroke(stalk, s.widths.medium);
        s.Shape(Circle(c + QPointF(-720 + side * 190, -60), 40), s.widths.medium);
    }
    s.Shape(foot, s.widths.bold);
    Eye(s, c + QPointF(-600, 380), 34);
    const QPointF shellCentre = c + QPointF(50, 40);
    s.Shape(Circle(shellCentre, 430), s.widths.bold);
    // A spiral from the rim to the centre, closing the shell into coils of different width.
    QPainterPath spiral(Polar(shellCentre, 430, kPi / 2));
    // Makes about two and a half turns, 5 pi, while the radius falls by some 92 percent, so the
    // line stops 35 to 40 units short of the centre. Coils are about 0.92 * 430 / 2.5 = 158 apart.
    // A step of 0.01 is 9 degrees per segment; a much coarser one would show corners.
    for (double t = 0; t <= 1.0; t += 0.01) {
        const double a = kPi / 2 + t * 5 * kPi;
        spiral.lineTo(Polar(shellCentre, 430 * (1 - t * 0.92), a));
    }
    s.Stroke(spiral, s.widths.medium);
    for (int k = 0; k < 10; ++k) {
        const double a = kPi / 2 + (k + 0.5) * 0.55;
        s.Shape(Circle(Polar(shellCentre, 360, a), 20), s.widths.fine);
    }
}

void Ladybird(Sketch& s) {
    // A big leaf under her, with its veins.
    const QPointF base(260, 1800);
    const QPointF tip(1820, 330);
    s.Shape(Leaf(base, tip, 560), s.widths.bold);
    s.Line(base, tip, s.widths.medium);
    // k / 6.0 keeps the vein pairs off both ends of the leaf: the first leaves the middle line at
    // (520, 1555), the last at (1560, 575). The divisor has to be a double, as k / 6 would be 0
    // for all five.
    for (int k = 1; k <= 5; ++k) {
        const QPointF on = base + (tip - base) * (k / 6.0);
        s.Line(on, on + QPointF(-260, -150), s.widths.fine);
        s.Line(on, on + QPointF(150, 260), s.widths.fine);
    }
    const QPointF c(1024, 1080);
    for (int side : {-1, 1})
        for (int k = -1; k <= 1; ++k) {
            QPainterPath leg(c + QPointF(side * 300, k * 220));
            leg.quadTo(c + QPointF(side * 470, k * 240 - 40), c + QPointF(side * 520, k * 300 + 60));
            s.Shape(Band(leg, 44), s.widths.medium);
        }
    const QPointF head = c + QPointF(0, -400);
    for (int side : {-1, 1}) {
        QPainterPath antenna(head + QPointF(side * 80, -120));
        antenna.quadTo(head + QPointF(side * 160, -330), head + QPointF(side * 300, -360));
        s.Stroke(antenna, s.widths.medium);
        s.Shape(Circle(head + QPointF(side * 310, -360), 42), s.widths.medium);
    }
    s.Shape(Ellipse(head, 250, 180), s.widths.bold);
    for (int side : {-1, 1}) Eye(s, head + QPointF(side * 100, -30), 50);
    // The body covers the lower part of the head, from y -390 down. The eyes just clear it: they
    // end at -430 + 50 = -380, where the body's edge is at -377 for x 100, so a larger eye would
    // be cut. The line between the wing cases runs from 80 - 470 to 80 + 470, the body's full
    // height.
    s.Shape(Ellipse(c + QPointF(0, 80), 430, 470), s.widths.bold);
    s.Line(c + QPointF(0, -390), c + QPointF(0, 550), s.widths.medium);
    // The same spots on both wing cases, each big enough to colour on its own.
    const QPointF spots[] = {{170, -180}, {290, 60}, {150, 300}, {300, 330}, {140, -10}};
    const double sizes[] = {95, 80, 90, 60, 55};
    for (int side : {-1, 1})
        for (int k = 0; k < 4; ++k)
            s.Shape(Circle(c + QPointF(side * spots[k].x(), spots[k].y()), sizes[k]), s.widths.medium);
}

void Bee(Sketch& s) {
    for (int i = 0; i < 3; ++i) {
        const QPointF at(350 + i * 670, 1780);
        for (int p = 0; p < 6; ++p) s.Shape(Ellipse(Polar(at, 85, p * kPi / 3), 70, 70), s.widths.medium);
        s.Shape(Circle(at, 60), s.widths.medium);
    }
    const QPointF c(980, 1020);
    for (int side : {-1, 1}) {
        s.Shape(Rotated(Ellipse(c + QPointF(side * 200, -360), 190, 300), c + QPointF(side * 200, -360), side * 0.5),
                s.widths.bold);
        s.Line(c + QPointF(side * 60, -180), c + QPointF(side * 300, -560), s.widths.fine);
    }
    QPainterPath sting(c + QPointF(560, -40));
    sting.lineTo(c + QPointF(760, 20));
    sting.lineTo(c + QPointF(560, 80));
    sting.closeSubpath();
    s.Shape(sting, s.widths.medium);
    const QPainterPath body = Ellipse(c + QPointF(60, 20), 520, 340);
    s.Shape(body, s.widths.bold);
    s.p.save();
    s.ClipTo(body);
    // The stripes run from y -400 to 400, past the body's own -320 to 360, and the clip ends them
    // at its outline. They start at x -120, 110 and 340, and their middle bulges 30 to the right.
    for (int k = 0; k < 3; ++k) {
        QPainterPath stripe(c + QPointF(-120 + k * 230, -400));
        stripe.quadTo(c + QPointF(-60 + k * 230, 20), c + QPointF(-120 + k * 230, 400));
        s.Stroke(Band(stripe, 100), s.widths.medium);
    }
    s.p.restore();
    s.Stroke(body, s.widths.bold);
    const QPointF head = c + QPointF(-520, -40);
    for (int side : {-1, 1}) {
        // The bee is seen from the side, so side shifts y and not x: the antennae start at y -240
        // and 0 and end at -400 and -320. Both starts lie within the head's radius of 250, the
        // upper one by less than 3 units, so the head drawn after them hides the roots.
        QPainterPath antenna(head + QPointF(-60, side * 120 - 120));
        antenna.quadTo(head + QPointF(-160, side * 60 - 330), head + QPointF(-280, side * 40 - 360));
        s.Stroke(antenna, s.widths.medium);
        s.Shape(Circle(head + QPointF(-290, side * 40 - 360), 38), s.widths.medium);
    }
    s.Shape(Circle(head, 250), s.widths.bold);
    Eye(s, head + QPointF(-80, -60), 60);
    QPainterPath smile(head + QPointF(-170, 80));
    smile.quadTo(head + QPointF(-90, 160), head + QPointF(0, 100));
    s.Stroke(smile, s.widths.fine);
    s.Shape(Circle(head + QPointF(40, 50), 50), s.widths.fine);
}

void Duck(Sketch& s) {
    // The pond, with ripples that cut the water into bands, and reeds.
    QPainterPath pond;
    pond.addEllipse(QPointF(1024, 1640), 1200, 460);
    s.Shape(pond, s.widths.bold);
    for (double r : {0.55, 0.8}) s.Stroke(Ellipse(QPointF(1024, 1640), 1200 * r, 460 * r), s.widths.fine);
    for (double x : {180.0, 300.0, 1760.0, 1880.0}) {
        QPainterPath reed(QPointF(x, 1500));
        reed.quadTo(QPointF(x + 30, 1100), QPointF(x - 40, 780 + s.rng.Uniform(0, 150)));
        s.Shape(Band(reed, 40), s.widths.medium);
        s.Shape(Ellipse(QPointF(x - 20, 1000), 40, 130), s.widths.medium);
    }
    const QPointF c(1060, 1300);
    QPainterPath body(c + QPointF(-520, -40));
    body.cubicTo(c + QPointF(-520, 360), c + QPointF(420, 380), c + QPointF(600, 60));
    body.lineTo(c + QPointF(700, -200));
    body.cubicTo(c + QPointF(520, -150), c + QPointF(300, -230), c + QPointF(-200, -200));
    body.closeSubpath();
    s.Shape(body, s.widths.bold);
    QPainterPath wing(c + QPointF(-120, -120));
    wing.cubicTo(c + QPointF(160, -200), c + QPointF(480, -60), c + QPointF(420, 120));
    wing.cubicTo(c + QPointF(200, 200), c + QPointF(-60, 120), c + QPointF(-120, -120));
    s.Shape(wing, s.widths.medium);
    for (int k = 0; k < 3; ++k) s.Line(c + QPointF(40 + k * 110, -60), c + QPointF(120 + k * 110, 110), s.widths.fine);
    const QPointF head = c + QPointF(-470, -420);
    // The lambda builds the neck's path in place and hands it to Band. The neck starts inside the
    // body and is drawn over it, and the head then covers its upper end, which is 126 units from
    // the centre of a head of radius 230.
    s.Shape(Band([&] {
        QPainterPath neck(c + QPointF(-380, -60));
        neck.quadTo(c + QPointF(-520, -220), head + QPointF(40, 120));
        return neck;
    }(), 200), s.widths.bold);
    s.Shape(Circle(head, 230), s.widths.bold);
    QPainterPath beak(head + QPointF(-180, 20));
    beak.quadTo(head + QPointF(-420, 10), head + QPointF(-430, 90));
    beak.quadTo(head + QPointF(-300, 150), head + QPointF(-160, 110));
    beak.closeSubpath();
    s.Shape(beak, s.widths.medium);
    s.Line(head + QPointF(-190, 70), head + QPointF(-400, 80), s.widths.fine);
    Eye(s, head + QPointF(-40, -50), 55);
}

void Penguin(Sketch& s) {
    // An ice floe and a few snowflakes of large dots.
    QPainterPath floe(QPointF(120, 1700));
    floe.lineTo(1900, 1650);
    floe.lineTo(1960, 1860);
    floe.lineTo(80, 1900);
    floe.closeSubpath();
    s.Shape(floe, s.widths.bold);
    for (double x : {500.0, 1000.0, 1500.0}) s.Line(QPointF(x, 1685), QPointF(x + 60, 1890), s.widths.fine);
    const QPointF c(1024, 1020);
    for (int side : {-1, 1}) {
        QPainterPath flipper(c + QPointF(side * 330, -200));
        flipper.quadTo(c + QPointF(side * 620, 100), c + QPointF(side * 520, 420));
        flipper.quadTo(c + QPointF(side * 400, 200), c + QPointF(side * 330, 100));
        flipper.closeSubpath();
        s.Shape(flipper, s.widths.bold);
        s.Shape(Ellipse(c + QPointF(side * 170, 660), 170, 70), s.widths.bold);
    }
    s.Shape(Ellipse(c + QPointF(0, 80), 400, 600), s.widths.bold);
    s.Shape(Ellipse(c + QPointF(0, 200), 280, 440), s.widths.medium);
    const QPointF head = c + QPointF(0, -480);
    s.Shape(Circle(head, 300), s.widths.bold);
    QPainterPath face(head + QPointF(0, -140));
    face.cubicTo(head + QPointF(-120, -260), head + QPointF(-300, -60), head + QPointF(-180, 140));
    face.quadTo(head + QPointF(0, 250), head + QPointF(180, 140));
    face.cubicTo(head + QPointF(300, -60), head + QPointF(120, -260), head + QPointF(0, -140));
    s.Shape(face, s.widths.medium);
    for (int side : {-1, 1}) Eye(s, head + QPointF(side * 100, -20), 50);
    QPainterPath beak(head + QPointF(-60, 70));
    beak.lineTo(head + QPointF(60, 70));
    beak.lineTo(head + QPointF(0, 160));
    beak.closeSubpath();
    s.Shape(beak, s.widths.medium);
    // A scarf, with a loose end in stripes.
    QPainterPath scarf(head + QPointF(-250, 220));
    scarf.quadTo(head + QPointF(0, 330), head + QPointF(250, 220));
    s.Shape(Band(scarf, 90), s.widths.medium);
    QPainterPath end(head + QPointF(150, 260));
    end.lineTo(head + QPointF(330, 560));
    end.lineTo(head + QPointF(200, 600));
    end.lineTo(head + QPointF(60, 300));
    end.closeSubpath();
    s.Shape(end, s.widths.medium);
    // t is one third and two thirds of the way down the loose end, and both ends of a stripe
    // follow its edges: for k = 1 it runs from (210, 360) to about (107, 400). The factors are the
    // differences between the corners above, so moving a corner means changing them too.
    for (int k = 1; k <= 2; ++k) {
        const double t = k / 3.0;
        s.Line(head + QPointF(150 + 180 * t, 260 + 300 * t), head + QPointF(60 + 140 * t, 300 + 300 * t), s.widths.fine);
    }
}

void Rabbit(Sketch& s) {
    Grass(s, 1720);
    // A carrot in the grass beside her.
    QPainterPath carrot(QPointF(1500, 1580));
    carrot.lineTo(1760, 1540);
    carrot.lineTo(1900, 1860);
    carrot.closeSubpath();
    // The greens grow from (1630, 1560), the middle of the carrot's upper edge, and are drawn
    // before it so that the carrot closes over their roots.
    for (int k = -1; k <= 1; ++k) s.Shape(Leaf(QPointF(1630, 1560), QPointF(1560 + k * 120, 1330), 50), s.widths.medium);
    s.Shape(carrot, s.widths.bold);
    for (int k = 1; k <= 3; ++k) s.Line(QPointF(1540 + k * 60, 1570 + k * 70), QPointF(1610 + k * 60, 1560 + k * 70), s.widths.fine);
    const QPointF c(900, 1280);
    s.Shape(Circle(c + QPointF(420, 200), 120), s.widths.bold);  // tail
    s.Shape(Ellipse(c + QPointF(80, 160), 440, 380), s.widths.bold);
    s.Shape(Ellipse(c + QPointF(-160, 500), 200, 80), s.widths.bold);
    s.Shape(Ellipse(c + QPointF(260, 500), 200, 80), s.widths.bold);
    s.Shape(Ellipse(c + QPointF(-20, 220), 220, 230), s.widths.medium);  // belly
    const QPointF head = c + QPointF(-200, -420);
    for (int side : {-1, 1}) {
        const QPointF earBase = head + QPointF(side * 120, -180);
        const QPointF earTip = earBase + QPointF(side * 160, -620);
        s.Shape(Leaf(earBase, earTip, 190), s.widths.bold);
        s.Shape(Leaf(earBase + (earTip - earBase) * 0.12, earBase + (earTip - earBase) * 0.85, 100), s.widths.fine);
    }
    s.Shape(Ellipse(head, 300, 260), s.widths.bold);
    for (int side : {-1, 1}) {
        Eye(s, head + QPointF(side * 120, -40), 55);
        s.Shape(Ellipse(head + QPointF(side * 190, 90), 60, 40), s.widths.fine);  // cheeks
        for (int k = 0; k < 2; ++k)
            s.Line(head + QPointF(side * 60, 90 + k * 30), head + QPointF(side * 280, 70 + k * 60), s.widths.fine);
    }
    s.Shape(Heart(head + QPointF(0, 70), 70), s.widths.fine);
    QPainterPath mouth(head + QPointF(-50, 140));
    mouth.quadTo(head + QPointF(0, 180), head + QPointF(0, 105));
    mouth.quadTo(head + QPointF(0, 180), head + QPointF(50, 140));
    s.Stroke(mouth, s.widths.fine);
}

void Songbird(Sketch& s) {
    QPainterPath branch(QPointF(-20, 1500));
    branch.cubicTo(QPointF(500, 1420), QPointF(1300, 1600), QPointF(kGrid + 20, 1380));
    s.Shape(Band(branch, 80), s.widths.bold);
    for (double x : {220.0, 560.0, 1500.0, 1800.0}) {
        const QPointF base(x, 1480);
        s.Shape(Leaf(base, base + QPointF(120, 220), 70), s.widths.medium);
        s.Shape(Leaf(base, base + QPointF(-60, -230), 70), s.widths.medium);
    }
    for (double x : {400.0, 1650.0}) {
        const QPointF at(x, 1650);
        for (int p = 0; p < 5; ++p) s.Shape(Circle(Polar(at, 60, p * 2 * kPi / 5), 50), s.widths.medium);
        s.Shape(Circle(at, 40), s.widths.fine);
    }
    const QPointF c(1000, 1060);
    QPainterPath tail(c + QPointF(380, 120));
    tail.lineTo(c + QPointF(820, 460));
    tail.lineTo(c + QPointF(700, 560));
    tail.lineTo(c + QPointF(330, 260));
    tail.closeSubpath();
    s.Shape(tail, s.widths.bold);
    // Ends at (760, 510), the midpoint of the tail's tip between (820, 460) and (700, 560), and so
    // splits the tail lengthwise in two. The body is drawn later and covers the tail's root.
    s.Line(c + QPointF(360, 200), c + QPointF(760, 510), s.widths.fine);
    for (int side : {-1, 1}) s.Shape(Band([&] {
        QPainterPath leg(c + QPointF(side * 80, 330));
        leg.lineTo(c + QPointF(side * 100, 470));
        return leg;
    }(), 30), s.widths.medium);
    QPainterPath body(c + QPointF(-420, -160));
    body.cubicTo(c + QPointF(-420, 380), c + QPointF(300, 440), c + QPointF(460, 120));
    body.cubicTo(c + QPointF(300, -160), c + QPointF(-100, -300), c + QPointF(-420, -160));
    s.Shape(body, s.widths.bold);
    s.Shape(Ellipse(c + QPointF(-140, 140), 220, 180), s.widths.medium);  // breast
    QPainterPath wing(c + QPointF(-40, -80));
    wing.cubicTo(c + QPointF(200, -160), c + QPointF(470, 20), c + QPointF(440, 180));
    wing.cubicTo(c + QPointF(240, 240), c + QPointF(20, 160), c + QPointF(-40, -80));
    s.Shape(wing, s.widths.medium);
    for (int k = 0; k < 3; ++k) s.Line(c + QPointF(120 + k * 100, -40 + k * 10), c + QPointF(170 + k * 100, 150 + k * 10), s.widths.fine);
    const QPointF head = c + QPointF(-400, -300);
    s.Shape(Circle(head, 210), s.widths.bold);
    // Crest and beak are drawn after the head and begin inside its radius of 210, between 192 and
    // 199 units from its centre, so they overlap its outline and leave no gap.
    s.Shape(Leaf(head + QPointF(-30, -190), head + QPointF(60, -370), 70), s.widths.medium);  // crest
    QPainterPath beak(head + QPointF(-190, -40));
    beak.lineTo(head + QPointF(-360, 10));
    beak.lineTo(head + QPointF(-190, 60));
    beak.closeSubpath();
    s.Shape(beak, s.widths.medium);
    Eye(s, head + QPointF(-60, -40), 55);
}

}  // namespace

// Draws into s and sets name, which every branch of the switch assigns. The seed decides the
// animal, its direction and the round handed to PickName, while the trinkets and other random
// details come from s.rng. Getting the same picture again therefore needs the same seed and the
// same state of s.rng on entry.
void DrawAnimal(Sketch& s, QString& name, std::uint64_t seed) {
    // Trinkets in the top corners, different for every seed; the animal is drawn over them and hides any overlap.
    Rng& rng = s.rng;
    // One kind serves the whole picture. Even i go left and odd ones right, which makes four on
    // the left and three on the right. A star takes one more random number than the other kinds,
    // for its angle, so the kind also shifts what the animal gets from s.rng later.
    const int trinket = rng.Int(0, 2);
    for (int i = 0; i < 7; ++i) {
        const bool left = i % 2 == 0;
        const QPointF at(left ? rng.Uniform(120, 480) : rng.Uniform(1570, 1930), rng.Uniform(120, 560));
        const double size = rng.Uniform(60, 120);
        if (trinket == 0) s.Shape(Star(at, size * 0.6, size * 0.26, 5, rng.Uniform(0, kPi)), s.widths.medium);
        else if (trinket == 1) s.Shape(Heart(at, size), s.widths.medium);
        else s.Shape(Circle(at, size * 0.4), s.widths.medium);
    }
    // Every second round of the zoo faces the other way.
    if ((seed / kAnimals) % 2 == 1) {
        // Moving by kGrid and then flipping sends x to kGrid - x, so the scene stays on the
        // canvas. This comes after the trinkets, which keep their places in both directions. Seeds
        // 0 to kAnimals - 1 are round 0 and face as drawn; the next kAnimals are round 1 and
        // mirrored.
        s.p.translate(kGrid, 0);
        s.p.scale(-1, 1);
    }
    // The animal follows the seed, so consecutive seeds give the whole zoo before any repeats.
    const std::uint64_t round = seed / kAnimals;
    // Fish takes every remainder without a case of its own, 11 and above, so a new animal needs
    // its own case as well as a matching kAnimals.
    switch (seed % kAnimals) {
        case 0: Cat(s); name = PickName({"Cosy Cat"}, round); break;
        case 1: Owl(s); name = PickName({"Wise Owl"}, round); break;
        case 2: Ladybird(s); name = PickName({"Ladybird"}, round); break;
        case 3: Turtle(s); name = PickName({"Little Turtle"}, round); break;
        case 4: Butterfly(s); name = PickName({"Butterfly"}, round); break;
        case 5: Duck(s); name = PickName({"Pond Duck"}, round); break;
        case 6: Bee(s); name = PickName({"Busy Bee"}, round); break;
        case 7: Penguin(s); name = PickName({"Snowy Penguin"}, round); break;
        case 8: Rabbit(s); name = PickName({"Bunny"}, round); break;
        case 9: Songbird(s); name = PickName({"Songbird"}, round); break;
        case 10: Snail(s); name = PickName({"Garden Snail"}, round); break;
        default: Fish(s); name = PickName({"Happy Fish"}, round); break;
    }
}

}  // namespace content::motifs
