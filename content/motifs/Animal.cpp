#include "content/motifs/Sketch.h"

namespace content::motifs {

namespace {

void Eye(Sketch& s, QPointF c, double r) {
    s.Shape(Circle(c, r), s.widths.medium);
    s.Shape(Circle(c + QPointF(0, r * 0.15), r * 0.55), s.widths.fine);
    s.Shape(Circle(c + QPointF(-r * 0.15, -r * 0.05), r * 0.18), s.widths.fine);
}

// Rows of scallops clipped to a shape: scales, feathers or a shell's plates.
void Scales(Sketch& s, const QPainterPath& clip, double size) {
    s.p.save();
    s.p.setClipPath(clip);
    const QRectF box = clip.boundingRect();
    int row = 0;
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

void Grass(Sketch& s, double y) {
    QPainterPath ground(QPointF(-20, y));
    for (double x = 0; x <= kGrid + 100; x += 200)
        ground.quadTo(QPointF(x + 100, y - 40 * s.rng.Uniform(0.4, 1.2)), QPointF(x + 200, y));
    ground.lineTo(kGrid + 40, kGrid + 40);
    ground.lineTo(-40, kGrid + 40);
    ground.closeSubpath();
    s.Shape(ground, s.widths.bold);
    for (int i = 0; i < 9; ++i) {
        const QPointF at(s.rng.Uniform(80, kGrid - 80), s.rng.Uniform(y + 60, kGrid - 60));
        s.Shape(Leaf(at, at + QPointF(s.rng.Uniform(-30, 30), -90), 22), s.widths.fine);
    }
}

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
    s.p.setClipPath(shell);
    const double r = 150;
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

}  // namespace

void DrawAnimal(Sketch& s, QString& name, std::uint64_t seed) {
    // Trinkets in the top corners, different for every seed; the animal is drawn over them and hides any overlap.
    Rng& rng = s.rng;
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
    if ((seed / 6) % 2 == 1) {
        s.p.translate(kGrid, 0);
        s.p.scale(-1, 1);
    }
    // The animal follows the seed, so consecutive seeds give the whole zoo before any repeats.
    switch (seed % 6) {
        case 0: Cat(s); name = PickName({"Cosy Cat"}, seed / 6); break;
        case 1: Owl(s); name = PickName({"Wise Owl"}, seed / 6); break;
        case 2: Fish(s); name = PickName({"Happy Fish"}, seed / 6); break;
        case 3: Turtle(s); name = PickName({"Little Turtle"}, seed / 6); break;
        case 4: Butterfly(s); name = PickName({"Butterfly"}, seed / 6); break;
        default: Snail(s); name = PickName({"Garden Snail"}, seed / 6); break;
    }
}

}  // namespace content::motifs
