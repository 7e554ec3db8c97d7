/*
 * Paints one underwater picture from a seed and gives it a name. DrawSea lays down the weed, sand
 * and bubbles first, then a large creature near the middle chosen by the seed, and last a few
 * small fish that keep their distance from it. The creature functions take a centre point and use
 * mostly fixed offsets from it, drawing limbs and tails before the body so that the body covers
 * the joints. Random values come from the Sketch's own generator, so the order of the calls
 * affects both what overlaps and where things land.
 */
#include "content/motifs/Sketch.h"

namespace content::motifs {

namespace {

// The nose is 0.5 length ahead of c and the rear 0.32 behind it, with d mirroring the fish for the
// other direction. The body is about half as tall as length.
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
    // The tail's point lies 0.28 length behind c, just inside the body's rear at 0.32, so the body
    // drawn next hides the joint. With the tail the fish measures 1.1 length from end to end.
    QPainterPath tail(c + QPointF(-d * length * 0.28, 0));
    tail.lineTo(c + QPointF(-d * length * 0.6, -length * 0.25));
    tail.lineTo(c + QPointF(-d * length * 0.6, length * 0.25));
    tail.closeSubpath();
    s.Shape(tail, s.widths.medium);
    const QPainterPath body = FishBody(c, length, left);
    s.Shape(body, s.widths.medium);
    s.p.save();
    s.ClipTo(body);
    for (int k = 0; k < 2; ++k)
        s.Line(c + QPointF(-d * length * (0.05 - k * 0.2), -length), c + QPointF(-d * length * (0.05 - k * 0.2), length),
               s.widths.fine);
    s.p.restore();
    // The stripes run over the inner half of the body's outline, so it is stroked again once the
    // clip is gone.
    s.Stroke(body, s.widths.medium);
    s.Shape(Circle(c + QPointF(d * length * 0.3, -length * 0.05), length * 0.06), s.widths.fine);
}

void Seaweed(Sketch& s, QPointF base, double height) {
    QPainterPath spine(base);
    const double sway = s.rng.Uniform(60, 120);
    // The controls pull to one side and then the other by the same sway, which gives an S shape,
    // and the tip ends half a sway off the base.
    spine.cubicTo(base + QPointF(sway, -height * 0.33), base + QPointF(-sway, -height * 0.66), base + QPointF(sway * 0.5, -height));
    s.Shape(Band(spine, 44), s.widths.medium);
}

void Seabed(Sketch& s) {
    QPainterPath sand(QPointF(-40, 1700));
    for (double x = -40; x < kGrid + 40; x += 340) sand.quadTo(QPointF(x + 170, 1640 + s.rng.Uniform(-40, 40)), QPointF(x + 340, 1700));
    sand.lineTo(kGrid + 40, kGrid + 40);
    sand.lineTo(-40, kGrid + 40);
    sand.closeSubpath();
    // The roots are at 1760, below the sand's edge at 1700 or higher. The weed must be drawn
    // before the sand, which then covers the roots.
    for (int i = 0; i < 6; ++i) Seaweed(s, QPointF(s.rng.Uniform(80, kGrid - 80), 1760), s.rng.Uniform(420, 760));
    s.Shape(sand, s.widths.bold);
    for (int i = 0; i < 7; ++i) {
        // A star has a radius of 80, so even at 1800 its top stays at 1720, below the edge of the
        // sand.
        const QPointF at(s.rng.Uniform(120, kGrid - 120), s.rng.Uniform(1800, 1960));
        if (s.rng.Chance(0.5)) {
            s.Shape(Star(at, 80, 34, 5, s.rng.Uniform(0, kPi)), s.widths.medium);
        } else {
            QPainterPath shell(at + QPointF(-70, 30));
            shell.quadTo(at + QPointF(0, -110), at + QPointF(70, 30));
            shell.closeSubpath();
            s.Shape(shell, s.widths.medium);
            // The shell's arc peaks exactly 40 above its centre, halfway between the ends at 30
            // and the control at -110, so the three ribs meet on the outline.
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
    // Reuses the small fish at length 900, about 990 with the tail. The two circles added below
    // keep the same offsets whichever way the fish faces.
    SmallFish(s, c, 900, s.rng.Chance(0.5));
    s.Shape(Circle(c + QPointF(0, 120), 70), s.widths.fine);
    s.Shape(Circle(c + QPointF(-150, -90), 60), s.widths.fine);
}

void Jellyfish(Sketch& s, QPointF c) {
    // The tentacles hang from the level of c, while the bell's rim lies 40 lower. Drawn first,
    // their tops are hidden under the bell.
    for (int i = 0; i < 6; ++i) {
        QPainterPath t(c + QPointF(-250 + i * 100, 0));
        t.cubicTo(c + QPointF(-290 + i * 100, 300), c + QPointF(-200 + i * 100, 450), c + QPointF(-260 + i * 100, 700));
        s.Shape(Band(t, 36), s.widths.medium);
    }
    QPainterPath bell(c + QPointF(-330, 40));
    bell.cubicTo(c + QPointF(-340, -460), c + QPointF(340, -460), c + QPointF(330, 40));
    // Six scallops of 110 lead back from 330 to -330, exactly the width of the bell, so the path
    // ends where it began. Changing the number of scallops means changing the 110 as well.
    for (int k = 0; k < 6; ++k) bell.quadTo(c + QPointF(330 - k * 110 - 55, 110), c + QPointF(330 - (k + 1) * 110, 40));
    bell.closeSubpath();
    s.Shape(bell, s.widths.bold);
    for (int k = 0; k < 5; ++k) s.Shape(Circle(c + QPointF(-200 + k * 100, -150 + (k % 2) * 70), 38), s.widths.fine);
}

void Octopus(Sketch& s, QPointF c) {
    for (int i = 0; i < 8; ++i) {
        // Spreads the eight arms evenly from 0.1 to 0.9 of a half turn. All start at one point 150
        // below c, which the head, reaching down to 240, covers when it is drawn after them.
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
            // Limbs of both sides are drawn before the shell, so that it lies over their inner
            // ends.
            s.Shape(Band(leg, 40), s.widths.medium);
        }
        QPainterPath arm(c + QPointF(side * 200, -80));
        arm.quadTo(c + QPointF(side * 380, -200), c + QPointF(side * 380, -380));
        s.Shape(Band(arm, 60), s.widths.medium);
        QPainterPath claw(c + QPointF(side * 380, -360));
        claw.addEllipse(c + QPointF(side * 380, -450), 120, 100);
        s.Shape(claw.simplified(), s.widths.bold);
        // The claw's opening runs from its centre out to its rim, 120 further from the body. The
        // arm ends inside the claw, which is drawn over it.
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
    // The fluke starts at 480 while the body reaches 540, so the body drawn next covers the root
    // of the tail.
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
    s.ClipTo(body);
    QPainterPath belly(c + QPointF(-640, 80));
    belly.quadTo(c + QPointF(-100, 160), c + QPointF(520, 20));
    s.Stroke(belly, s.widths.medium);
    // The belly grooves and the line above them may run past the body. The clip trims them, and
    // the outline is stroked again afterwards to lie on top of their ends.
    for (int k = 0; k < 6; ++k) s.Line(c + QPointF(-480 + k * 140, 100), c + QPointF(-460 + k * 140, 300), s.widths.fine);
    s.p.restore();
    s.Stroke(body, s.widths.bold);
    s.Shape(Circle(c + QPointF(-380, -80), 40), s.widths.medium);
    // The factor k - 1 fans the jets out from one blowhole: left, straight up and right, ending
    // 460 and 200 to the left of c and 60 to the right.
    for (int k = 0; k < 3; ++k) {
        QPainterPath spout(c + QPointF(-200, -330));
        spout.quadTo(c + QPointF(-200 + (k - 1) * 160, -560), c + QPointF(-200 + (k - 1) * 260, -520));
        s.Shape(Band(spout, 40), s.widths.medium);
    }
}

void Seahorse(Sketch& s, QPointF c) {
    // The curled tail round a stalk of weed, then the body in belly plates, the snout and the fin.
    QPainterPath stalk(QPointF(c.x() + 160, 1760));
    stalk.cubicTo(QPointF(c.x() + 260, 1500), QPointF(c.x() + 80, 1300), QPointF(c.x() + 200, 1080));
    s.Shape(Band(stalk, 50), s.widths.medium);
    QPainterPath tail(c + QPointF(-60, 380));
    tail.cubicTo(c + QPointF(-120, 620), c + QPointF(160, 760), c + QPointF(220, 560));
    tail.cubicTo(c + QPointF(240, 440), c + QPointF(80, 440), c + QPointF(100, 560));
    s.Shape(Band(tail, 90), s.widths.bold);
    QPainterPath fin(c + QPointF(170, -40));
    fin.quadTo(c + QPointF(420, 0), c + QPointF(200, 260));
    fin.closeSubpath();
    // Drawn before the body, whose back bulges past the fin's straight inner edge and hides it.
    s.Shape(fin, s.widths.medium);
    for (int k = 1; k <= 2; ++k) s.Line(c + QPointF(180, -30 + k * 90), c + QPointF(300, -10 + k * 70), s.widths.fine);
    QPainterPath body(c + QPointF(-40, -420));
    body.cubicTo(c + QPointF(300, -380), c + QPointF(300, 200), c + QPointF(40, 420));
    body.lineTo(c + QPointF(-140, 380));
    body.cubicTo(c + QPointF(60, 180), c + QPointF(-80, -40), c + QPointF(-260, -150));
    body.closeSubpath();
    s.Shape(body, s.widths.bold);
    s.p.save();
    s.ClipTo(body);
    for (int k = 0; k < 7; ++k) {
        // Seven curves 100 apart cross the full width from -260 to 260. The clip cuts them to the
        // body, so the plates follow its bend without separate end points.
        QPainterPath plate(c + QPointF(-260, -200 + k * 100));
        plate.quadTo(c + QPointF(0, -160 + k * 100), c + QPointF(260, -240 + k * 100));
        s.Stroke(plate, s.widths.fine);
    }
    s.p.restore();
    s.Stroke(body, s.widths.bold);
    const QPointF head = c + QPointF(-80, -480);
    QPainterPath snout(head + QPointF(-120, -10));
    snout.lineTo(head + QPointF(-420, 60));
    snout.lineTo(head + QPointF(-420, 150));
    snout.lineTo(head + QPointF(-100, 120));
    snout.closeSubpath();
    s.Shape(snout, s.widths.bold);
    // The head covers the wide end of the snout and the top of the neck, so it comes after both.
    // The crown and the eye follow because they sit on the head.
    s.Shape(Ellipse(head, 190, 150), s.widths.bold);
    s.Shape(Star(head + QPointF(60, -170), 110, 50, 5), s.widths.medium);  // crown
    s.Shape(Circle(head + QPointF(-40, -20), 50), s.widths.medium);
    s.Shape(Circle(head + QPointF(-40, -10), 22), s.widths.fine);
}

void Starfish(Sketch& s, QPointF c) {
    // Two starfish on a rock, dotted along their arms.
    QPainterPath rock(c + QPointF(-700, 520));
    rock.cubicTo(c + QPointF(-700, 100), c + QPointF(700, 60), c + QPointF(720, 520));
    rock.closeSubpath();
    s.Shape(rock, s.widths.bold);
    for (int k = 0; k < 3; ++k) s.Shape(Ellipse(c + QPointF(-380 + k * 360, 400 - (k % 2) * 60), 110, 60), s.widths.fine);
    const struct {
        QPointF at;
        double size;
        double turn;
    } stars[] = {{c + QPointF(-160, -140), 480, 0.2}, {c + QPointF(420, 60), 280, -0.4}};
    for (const auto& star : stars) {
        // Without the turn the starting angle is -90 degrees, and turn tilts each star a little to
        // its own side, 0.2 and -0.4 radians.
        s.Shape(Star(star.at, star.size, star.size * 0.45, 5, -kPi / 2 + star.turn), s.widths.bold);
        s.Shape(Circle(star.at, star.size * 0.22), s.widths.medium);
        for (int arm = 0; arm < 5; ++arm) {
            // Uses the star's own starting angle plus steps of 72 degrees, so the dots line up
            // with the arms; a change to one angle must be made to both. For the large star they
            // sit 240 and about 346 from the centre, clear of the middle circle of about 106.
            const double a = -kPi / 2 + star.turn + arm * 2 * kPi / 5;
            s.Shape(Circle(Polar(star.at, star.size * 0.5, a), star.size * 0.08), s.widths.fine);
            s.Shape(Circle(Polar(star.at, star.size * 0.72, a), star.size * 0.055), s.widths.fine);
        }
    }
    QPainterPath smile(stars[0].at + QPointF(-60, 20));
    smile.quadTo(stars[0].at + QPointF(0, 70), stars[0].at + QPointF(60, 20));
    s.Stroke(smile, s.widths.fine);
}

void SeaTurtle(Sketch& s, QPointF c) {
    for (int side : {-1, 1}) {
        // Front flippers long and swept back, hind ones short.
        QPainterPath front(c + QPointF(-200, side * 150));
        front.cubicTo(c + QPointF(-300, side * 500), c + QPointF(0, side * 700), c + QPointF(200, side * 640));
        front.cubicTo(c + QPointF(60, side * 500), c + QPointF(0, side * 300), c + QPointF(-60, side * 200));
        front.closeSubpath();
        s.Shape(front, s.widths.bold);
        // The angle changes sign with side, so that the two hind flippers mirror each other
        // instead of turning the same way.
        s.Shape(Rotated(Ellipse(c + QPointF(380, side * 260), 150, 80), c + QPointF(380, side * 260), side * 0.6),
                s.widths.bold);
    }
    // The head reaches back to 390 from c and the shell out to 460, so the shell overlaps it by 70
    // and no gap shows at the neck.
    s.Shape(Ellipse(c + QPointF(-560, 0), 170, 140), s.widths.bold);
    s.Shape(Circle(c + QPointF(-620, -50), 36), s.widths.medium);
    const QPainterPath shell = Ellipse(c, 460, 340);
    s.Shape(shell, s.widths.bold);
    s.Shape(Ellipse(c, 300, 200), s.widths.medium);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        // The same angle in both ellipses puts the inner end of each seam on the inner plate's
        // edge and the outer end on the shell's rim. Keep these radii equal to those of the two
        // ellipses above.
        s.Line(c + QPointF(300 * std::cos(a), 200 * std::sin(a)), c + QPointF(460 * std::cos(a), 340 * std::sin(a)),
               s.widths.medium);
    }
    s.Line(c + QPointF(-300, 0), c + QPointF(300, 0), s.widths.fine);
    // At 100 from the middle the inner plate is about 189 high on each side, so lines of 190 end
    // on its edge without a clip.
    s.Line(c + QPointF(-100, -190), c + QPointF(-100, 190), s.widths.fine);
    s.Line(c + QPointF(100, -190), c + QPointF(100, 190), s.widths.fine);
}

}  // namespace

void DrawSea(Sketch& s, QString& name, std::uint64_t seed) {
    Seabed(s);
    Bubbles(s, 10 + int(seed % 5));
    const QPointF hero(1024 + s.rng.Uniform(-120, 120), 980 + s.rng.Uniform(-80, 80));
    // The remainder picks the creature and the quotient counts completed rounds through all of
    // them, so a creature's name choice moves on each time it comes back.
    const std::uint64_t round = seed / kSeaCreatures;
    switch (seed % kSeaCreatures) {
        case 0: BigFish(s, hero); name = PickName({"Big Blue Fish", "Reef Explorer", "Coral Swimmer", "Deep Diver", "Bright Fin"}, round); break;
        // The upward shift makes room for tentacles that hang 700 below the centre. Other cases
        // shift by their own shape, such as the crab, which is moved down towards the sand.
        case 1: Jellyfish(s, hero + QPointF(0, -200)); name = PickName({"Jellyfish", "Moon Jelly", "Drifting Bell", "Glow Jelly", "Jelly Dance"}, round); break;
        case 2: Octopus(s, hero + QPointF(0, -80)); name = PickName({"Friendly Octopus", "Eight Arms", "Octopus Garden", "Ink Wizard", "Reef Octopus"}, round); break;
        case 3: Crab(s, hero + QPointF(0, 350)); name = PickName({"Happy Crab", "Sideways Walk", "Rock Pool Crab", "Beach Crab", "Snappy"}, round); break;
        case 4: Seahorse(s, hero); name = PickName({"Little Seahorse", "Seahorse Crown", "Curly Tail"}, round); break;
        case 5: Starfish(s, hero + QPointF(0, 300)); name = PickName({"Starfish Friends", "Rock Stars", "Sea Stars"}, round); break;
        case 6: SeaTurtle(s, hero); name = PickName({"Sea Turtle", "Ocean Glide", "Turtle Voyage"}, round); break;
        // Takes the remainders from 7 up, so raising kSeaCreatures without adding a case gives
        // more whales.
        default: Whale(s, hero + QPointF(0, -40)); name = PickName({"Gentle Whale", "Whale Song", "Big Splash", "Ocean Giant", "Blue Whale"}, round); break;
    }
    // Two to five attempts. Spots too near the creature are dropped below without a new try, so
    // fewer fish, or none, may appear.
    const int school = 2 + int(seed % 4);
    for (int i = 0; i < school; ++i) {
        // The margin of 220 exceeds the 192 that the largest fish, 320 long, reaches back to its
        // tail tips, so no fish is cut off at the sides.
        const QPointF at(s.rng.Uniform(220, kGrid - 220), s.rng.Uniform(220, 1500));
        if (QLineF(at, hero).length() < 650) continue;
        SmallFish(s, at, s.rng.Uniform(220, 320), s.rng.Chance(0.5));
    }
}

}  // namespace content::motifs
