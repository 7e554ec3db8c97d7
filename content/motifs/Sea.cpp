#include "content/motifs/Sketch.h"

namespace content::motifs {

namespace {

QPainterPath FishBody(QPointF c, double length, bool left) {
    const double d = left ? -1 : 1;
    QPainterPath body(c + QPointF(d * length * 0.5, 0));
    body.cubicTo(c + QPointF(d * length * 0.3, -length * 0.38), c + QPointF(-d * length * 0.25, -length * 0.32),
                 c + QPointF(-d * length * 0.32, 0));
    body.cubicTo(c + QPointF(-d * length * 0.25, length * 0.32), c + QPointF(d * length * 0.3, length * 0.38),
                 c + QPointF(d * length * 0.5, 0));
    return body;
}

void SmallFish(Sketch& s, QPointF c, double length, bool left) {
    const double d = left ? -1 : 1;
    QPainterPath tail(c + QPointF(-d * length * 0.28, 0));
    tail.lineTo(c + QPointF(-d * length * 0.6, -length * 0.25));
    tail.lineTo(c + QPointF(-d * length * 0.6, length * 0.25));
    tail.closeSubpath();
    s.Shape(tail, s.widths.medium);
    const QPainterPath body = FishBody(c, length, left);
    s.Shape(body, s.widths.medium);
    s.p.save();
    s.p.setClipPath(body);
    for (int k = 0; k < 2; ++k)
        s.Line(c + QPointF(-d * length * (0.05 - k * 0.2), -length), c + QPointF(-d * length * (0.05 - k * 0.2), length),
               s.widths.fine);
    s.p.restore();
    s.Stroke(body, s.widths.medium);
    s.Shape(Circle(c + QPointF(d * length * 0.3, -length * 0.05), length * 0.06), s.widths.fine);
}

void Seaweed(Sketch& s, QPointF base, double height) {
    QPainterPath spine(base);
    const double sway = s.rng.Uniform(60, 120);
    spine.cubicTo(base + QPointF(sway, -height * 0.33), base + QPointF(-sway, -height * 0.66), base + QPointF(sway * 0.5, -height));
    s.Shape(Band(spine, 44), s.widths.medium);
}

void Seabed(Sketch& s) {
    QPainterPath sand(QPointF(-40, 1700));
    for (double x = -40; x < kGrid + 40; x += 340) sand.quadTo(QPointF(x + 170, 1640 + s.rng.Uniform(-40, 40)), QPointF(x + 340, 1700));
    sand.lineTo(kGrid + 40, kGrid + 40);
    sand.lineTo(-40, kGrid + 40);
    sand.closeSubpath();
    for (int i = 0; i < 6; ++i) Seaweed(s, QPointF(s.rng.Uniform(80, kGrid - 80), 1760), s.rng.Uniform(420, 760));
    s.Shape(sand, s.widths.bold);
    for (int i = 0; i < 7; ++i) {
        const QPointF at(s.rng.Uniform(120, kGrid - 120), s.rng.Uniform(1800, 1960));
        if (s.rng.Chance(0.5)) {
            s.Shape(Star(at, 80, 34, 5, s.rng.Uniform(0, kPi)), s.widths.medium);
        } else {
            QPainterPath shell(at + QPointF(-70, 30));
            shell.quadTo(at + QPointF(0, -110), at + QPointF(70, 30));
            shell.closeSubpath();
            s.Shape(shell, s.widths.medium);
            for (int k = -1; k <= 1; ++k) s.Line(at + QPointF(k * 35, 30), at + QPointF(0, -40), s.widths.fine);
        }
    }
}

void Bubbles(Sketch& s, int count) {
    for (int i = 0; i < count; ++i) {
        const QPointF at(s.rng.Uniform(100, kGrid - 100), s.rng.Uniform(100, 1300));
        const double r = s.rng.Uniform(30, 70);
        s.Shape(Circle(at, r), s.widths.fine);
    }
}

void BigFish(Sketch& s, QPointF c) {
    SmallFish(s, c, 900, s.rng.Chance(0.5));
    s.Shape(Circle(c + QPointF(0, 120), 70), s.widths.fine);
    s.Shape(Circle(c + QPointF(-150, -90), 60), s.widths.fine);
}

void Jellyfish(Sketch& s, QPointF c) {
    for (int i = 0; i < 6; ++i) {
        QPainterPath t(c + QPointF(-250 + i * 100, 0));
        t.cubicTo(c + QPointF(-290 + i * 100, 300), c + QPointF(-200 + i * 100, 450), c + QPointF(-260 + i * 100, 700));
        s.Shape(Band(t, 36), s.widths.medium);
    }
    QPainterPath bell(c + QPointF(-330, 40));
    bell.cubicTo(c + QPointF(-340, -460), c + QPointF(340, -460), c + QPointF(330, 40));
    for (int k = 0; k < 6; ++k) bell.quadTo(c + QPointF(330 - k * 110 - 55, 110), c + QPointF(330 - (k + 1) * 110, 40));
    bell.closeSubpath();
    s.Shape(bell, s.widths.bold);
    for (int k = 0; k < 5; ++k) s.Shape(Circle(c + QPointF(-200 + k * 100, -150 + (k % 2) * 70), 38), s.widths.fine);
}

void Octopus(Sketch& s, QPointF c) {
    for (int i = 0; i < 8; ++i) {
        const double a = kPi * (0.1 + 0.8 * i / 7.0);
        QPainterPath arm(c + QPointF(0, 150));
        arm.cubicTo(Polar(c, 420, a) + QPointF(0, 120), Polar(c, 520, a + 0.4), Polar(c, 640, a - 0.2));
        s.Shape(Band(arm, 70), s.widths.bold);
    }
    s.Shape(Ellipse(c + QPointF(0, -120), 330, 360), s.widths.bold);
    for (int side : {-1, 1}) {
        s.Shape(Circle(c + QPointF(side * 120, -80), 70), s.widths.medium);
        s.Shape(Circle(c + QPointF(side * 120, -70), 32), s.widths.fine);
    }
    for (int k = 0; k < 4; ++k) s.Shape(Circle(c + QPointF(-150 + k * 100, -310), 36), s.widths.fine);
}

void Crab(Sketch& s, QPointF c) {
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            QPainterPath leg(c + QPointF(side * 220, 40 + k * 60));
            leg.quadTo(c + QPointF(side * 420, k * 60), c + QPointF(side * 480, 200 + k * 70));
            s.Shape(Band(leg, 40), s.widths.medium);
        }
        QPainterPath arm(c + QPointF(side * 200, -80));
        arm.quadTo(c + QPointF(side * 380, -200), c + QPointF(side * 380, -380));
        s.Shape(Band(arm, 60), s.widths.medium);
        QPainterPath claw(c + QPointF(side * 380, -360));
        claw.addEllipse(c + QPointF(side * 380, -450), 120, 100);
        s.Shape(claw.simplified(), s.widths.bold);
        s.Line(c + QPointF(side * 380, -450), c + QPointF(side * 500, -460), s.widths.medium);
        s.Line(c + QPointF(side * 80, -200), c + QPointF(side * 110, -330), s.widths.medium);
        s.Shape(Circle(c + QPointF(side * 110, -360), 50), s.widths.medium);
    }
    s.Shape(Ellipse(c, 300, 210), s.widths.bold);
    QPainterPath smile(c + QPointF(-90, 40));
    smile.quadTo(c + QPointF(0, 110), c + QPointF(90, 40));
    s.Stroke(smile, s.widths.medium);
    for (int k = 0; k < 3; ++k) s.Shape(Circle(c + QPointF(-120 + k * 120, -80), 34), s.widths.fine);
}

void Whale(Sketch& s, QPointF c) {
    QPainterPath tail(c + QPointF(480, -40));
    tail.quadTo(c + QPointF(650, -200), c + QPointF(800, -320));
    tail.quadTo(c + QPointF(720, -140), c + QPointF(820, 20));
    tail.quadTo(c + QPointF(650, -20), c + QPointF(480, 60));
    tail.closeSubpath();
    s.Shape(tail, s.widths.bold);
    QPainterPath body(c + QPointF(-620, 40));
    body.cubicTo(c + QPointF(-620, -420), c + QPointF(300, -420), c + QPointF(540, 0));
    body.cubicTo(c + QPointF(300, 300), c + QPointF(-620, 340), c + QPointF(-620, 40));
    s.Shape(body, s.widths.bold);
    s.p.save();
    s.p.setClipPath(body);
    QPainterPath belly(c + QPointF(-640, 80));
    belly.quadTo(c + QPointF(-100, 160), c + QPointF(520, 20));
    s.Stroke(belly, s.widths.medium);
    for (int k = 0; k < 6; ++k) s.Line(c + QPointF(-480 + k * 140, 100), c + QPointF(-460 + k * 140, 300), s.widths.fine);
    s.p.restore();
    s.Stroke(body, s.widths.bold);
    s.Shape(Circle(c + QPointF(-380, -80), 40), s.widths.medium);
    for (int k = 0; k < 3; ++k) {
        QPainterPath spout(c + QPointF(-200, -330));
        spout.quadTo(c + QPointF(-200 + (k - 1) * 160, -560), c + QPointF(-200 + (k - 1) * 260, -520));
        s.Shape(Band(spout, 40), s.widths.medium);
    }
}

}  // namespace

void DrawSea(Sketch& s, QString& name, std::uint64_t seed) {
    Seabed(s);
    Bubbles(s, 10 + int(seed % 5));
    const QPointF hero(1024 + s.rng.Uniform(-120, 120), 980 + s.rng.Uniform(-80, 80));
    switch (seed % 5) {
        case 0: BigFish(s, hero); name = PickName({"Big Blue Fish", "Reef Explorer", "Coral Swimmer", "Deep Diver", "Bright Fin"}, seed / 5); break;
        case 1: Jellyfish(s, hero + QPointF(0, -200)); name = PickName({"Jellyfish", "Moon Jelly", "Drifting Bell", "Glow Jelly", "Jelly Dance"}, seed / 5); break;
        case 2: Octopus(s, hero + QPointF(0, -80)); name = PickName({"Friendly Octopus", "Eight Arms", "Octopus Garden", "Ink Wizard", "Reef Octopus"}, seed / 5); break;
        case 3: Crab(s, hero + QPointF(0, 350)); name = PickName({"Happy Crab", "Sideways Walk", "Rock Pool Crab", "Beach Crab", "Snappy"}, seed / 5); break;
        default: Whale(s, hero + QPointF(0, -40)); name = PickName({"Gentle Whale", "Whale Song", "Big Splash", "Ocean Giant", "Blue Whale"}, seed / 5); break;
    }
    const int school = 2 + int(seed % 4);
    for (int i = 0; i < school; ++i) {
        const QPointF at(s.rng.Uniform(220, kGrid - 220), s.rng.Uniform(220, 1500));
        if (QLineF(at, hero).length() < 650) continue;
        SmallFish(s, at, s.rng.Uniform(220, 320), s.rng.Chance(0.5));
    }
}

}  // namespace content::motifs
