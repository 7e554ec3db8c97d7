/*
 * Paints one framed landscape picture from a seed and gives it a name. DrawScene turns the seed
 * into a season and a choice between town street and village, then works from back to front: sky,
 * clouds, weather, and either the street or hills with houses and trees. The helpers each draw one
 * kind of object on the shared Sketch. Order matters twice: later shapes lie over earlier ones,
 * and the random values come from one generator, so an added or moved draw changes the values that
 * follow it.
 */
#include "content/motifs/Sketch.h"

namespace content::motifs {

namespace {

// The outline is wider than w: the left puff reaches 0.58 w from c and the right one 0.56 w, so a
// w of 300 gives a cloud 342 across. It rises 0.38 w above c and hangs 0.2 w below.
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

// base is the middle of the ground line, and the other sizes are fractions of w, of the wall
// height h or of the roof height. With w 500 and h at 0.8 w the house stands 400 + 275 = 675 high.
void House(Sketch& s, QPointF base, double w, Rng& rng) {
    const double h = w * rng.Uniform(0.7, 0.9);
    const double roof = w * 0.55;
    QPainterPath chimney;
    // The chimney starts 0.2 of the roof height above the eaves and ends at 0.9 of it. The roof
    // slope at that spot lies between the two, so drawing the chimney before the roof puts its
    // foot behind the slope.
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
    // The save and restore around this clip bring back whatever clip the caller had set, here the
    // picture frame.
    s.ClipTo(top);
    for (int row = 1; row < 4; ++row) {
        // Splits the roof height into quarters: a roof 280 high gets rows 70, 140 and 210 below
        // the ridge. The lines run w to each side, past the eaves at 0.62 w, and the clip trims
        // them to the slope.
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
        // Each window spans 0.2 w to 0.4 w from the middle, which keeps it clear of the door,
        // ending at 0.12 w, and of the wall edge at 0.5 w.
        const QRectF window(base.x() + side * w * 0.3 - w * 0.1, base.y() - h * 0.75, w * 0.2, w * 0.2);
        QPainterPath pane;
        pane.addRect(window);
        s.Shape(pane, s.widths.medium);
        s.Line(QPointF(window.center().x(), window.top()), QPointF(window.center().x(), window.bottom()), s.widths.fine);
        s.Line(QPointF(window.left(), window.center().y()), QPointF(window.right(), window.center().y()), s.widths.fine);
    }
}

// base is the middle of the trunk's foot. The trunk ends 0.9 size up while the crown's underside
// hangs to about 0.87 size there, so the crown, drawn second, covers the cut top of the trunk.
void Tree(Sketch& s, QPointF base, double size) {
    QPainterPath trunk(base + QPointF(-size * 0.1, 0));
    trunk.lineTo(base + QPointF(-size * 0.07, -size * 0.9));
    trunk.lineTo(base + QPointF(size * 0.07, -size * 0.9));
    trunk.lineTo(base + QPointF(size * 0.1, 0));
    trunk.closeSubpath();
    s.Shape(trunk, s.widths.bold);
    const QPointF crown = base + QPointF(0, -size * 1.1);
    s.Shape(Cloud(crown, size * 1.2), s.widths.bold);
    // The offsets keep the centre of each small circle inside the crown's outline.
    for (int i = 0; i < 5; ++i)
        s.Shape(Circle(crown + QPointF(s.rng.Uniform(-size * 0.4, size * 0.4), s.rng.Uniform(-size * 0.2, size * 0.15)),
                       size * 0.06),
                s.widths.fine);
}

// A row of town houses along a pavement, each its own height, windows and roof.
void Street(Sketch& s, Rng& rng) {
    const double pavement = 1640;
    s.Shape([&] {
        QPainterPath road;
        // The road runs 40 past the left, right and bottom edges, so its outline on those sides
        // falls outside the picture.
        road.addRect(QRectF(-40, pavement, kGrid + 80, kGrid - pavement + 40));
        return road;
    }(), s.widths.bold);
    s.Line(QPointF(-40, pavement + 150), QPointF(kGrid + 40, pavement + 150), s.widths.medium);
    // One step of 360 serves both rows: a dash of 200 with a gap of 160, and a paving joint 80 to
    // the left of each dash.
    for (double x = 100; x < kGrid; x += 360) {
        QPainterPath dash;
        dash.addRoundedRect(QRectF(x, pavement + 260, 200, 40), 14, 14);
        s.Shape(dash, s.widths.fine);
        s.Line(QPointF(x - 80, pavement), QPointF(x - 80, pavement + 150), s.widths.fine);  // paving stones
    }
    const int count = rng.Int(4, 5);
    // The houses share the width left by a margin of 60 on each side, the same inset as the frame,
    // and stand wall to wall.
    const double w = (kGrid - 120) / count;
    for (int i = 0; i < count; ++i) {
        const double left = 60 + i * w;
        const double h = rng.Uniform(700, 1000);
        QPainterPath wall;
        wall.addRect(QRectF(left, pavement - h, w, h));
        s.Shape(wall, s.widths.bold);
        // A pointed, stepped or flat roof.
        QPainterPath roof;
        switch (rng.Int(0, 2)) {
            case 0:
                roof.moveTo(left - 10, pavement - h);
                roof.lineTo(left + w / 2, pavement - h - w * 0.45);
                roof.lineTo(left + w + 10, pavement - h);
                roof.closeSubpath();
                break;
            case 1:
                roof.moveTo(left, pavement - h);
                // Climbs three steps of 70 to the middle of the house; the next loop mirrors them
                // downwards. With w 420 the left side rises at offsets 0, 70 and 140, and the top
                // step, 210 above the wall, runs from 140 to 280.
                for (int k = 0; k < 3; ++k) {
                    roof.lineTo(left + k * w / 6, pavement - h - (k + 1) * 70);
                    roof.lineTo(left + (k + 1) * w / 6, pavement - h - (k + 1) * 70);
                }
                for (int k = 2; k >= 0; --k) {
                    roof.lineTo(left + w - (k + 1) * w / 6, pavement - h - (k + 1) * 70);
                    roof.lineTo(left + w - k * w / 6, pavement - h - (k + 1) * 70);
                }
                roof.lineTo(left + w, pavement - h);
                roof.closeSubpath();
                break;
            default: roof.addRect(QRectF(left - 10, pavement - h - 70, w + 20, 70)); break;
        }
        s.Shape(roof, s.widths.bold);
        // Windows two by two up the front, a door or a shop window at the bottom.
        const double pane = w * 0.26;
        // Rows stop once a pane would come within 20 of the awning's top, so taller houses get
        // more of them. With w 400 a pane is 104 and rows are 194 apart: a wall of 700 fits one
        // row, a wall of 1000 fits three.
        for (double y = pavement - h + 120; y + pane < pavement - 380; y += pane + 90)
            for (int side : {-1, 1}) {
                QPainterPath window;
                window.addRoundedRect(QRectF(left + w / 2 + side * w * 0.22 - pane / 2, y, pane, pane), 12, 12);
                s.Shape(window, s.widths.medium);
                s.Line(QPointF(left + w / 2 + side * w * 0.22, y), QPointF(left + w / 2 + side * w * 0.22, y + pane),
                       s.widths.fine);
            }
        QPainterPath awning(QPointF(left + 20, pavement - 360));
        awning.lineTo(left + w - 20, pavement - 360);
        awning.lineTo(left + w - 40, pavement - 280);
        awning.lineTo(left + 40, pavement - 280);
        awning.closeSubpath();
        s.Shape(awning, s.widths.medium);
        for (int k = 1; k < 4; ++k) s.Line(QPointF(left + k * w / 4, pavement - 360), QPointF(left + k * w / 4, pavement - 280), s.widths.fine);
        QPainterPath door;
        door.addRoundedRect(QRectF(left + w / 2 - w * 0.14, pavement - 250, w * 0.28, 250), 20, 20);
        s.Shape(door, s.widths.medium);
    }
    // A lamp post in front.
    const double lamp = rng.Uniform(300, kGrid - 300);
    QPainterPath post;
    // The post's foot stands 80 below the house fronts, within the pavement strip of 150. Its top
    // reaches 50 into the lamp, which is drawn afterwards and covers it.
    post.addRect(QRectF(lamp - 18, pavement - 520, 36, 600));
    s.Shape(post, s.widths.medium);
    s.Shape(Ellipse(QPointF(lamp, pavement - 560), 70, 90), s.widths.bold);
}

// base is the ground point and the size is fixed, about 960 from there to the top of the hat. The
// balls overlap by 30 and 20, and each higher one is drawn over the one below.
void Snowman(Sketch& s, QPointF base) {
    s.Shape(Circle(base + QPointF(0, -170), 190), s.widths.bold);
    s.Shape(Circle(base + QPointF(0, -470), 140), s.widths.bold);
    const QPointF head = base + QPointF(0, -700);
    s.Shape(Circle(head, 110), s.widths.bold);
    QPainterPath hat;
    hat.addRect(QRectF(head.x() - 80, head.y() - 260, 160, 170));
    s.Shape(hat, s.widths.bold);
    QPainterPath brim;
    // The brim comes after the hat and overlaps its lower 20, hiding the bottom edge of the crown
    // of the hat.
    brim.addRoundedRect(QRectF(head.x() - 130, head.y() - 110, 260, 40), 16, 16);
    s.Shape(brim, s.widths.bold);
    QPainterPath nose(head + QPointF(0, 0));
    nose.lineTo(head + QPointF(150, 20));
    nose.lineTo(head + QPointF(0, 40));
    nose.closeSubpath();
    s.Shape(nose, s.widths.medium);
    for (int side : {-1, 1}) s.Shape(Circle(head + QPointF(side * 40, -35), 14), s.widths.fine);
    QPainterPath scarf(head + QPointF(-110, 90));
    scarf.quadTo(head + QPointF(0, 150), head + QPointF(110, 90));
    s.Shape(Band(scarf, 50), s.widths.medium);
    for (int k = 0; k < 3; ++k) s.Shape(Circle(base + QPointF(0, -540 + k * 90), 18), s.widths.fine);
    for (int side : {-1, 1}) s.Line(base + QPointF(side * 130, -500), base + QPointF(side * 330, -640), s.widths.medium);
}

void Pumpkin(Sketch& s, QPointF c, double r) {
    // The side lobes come first, at k -1 and 1, so that the middle lobe lies over their inner
    // edges and reads as the nearest rib.
    for (int k = -1; k <= 1; k += 2) s.Shape(Ellipse(c + QPointF(k * r * 0.45, 0), r * 0.6, r * 0.8), s.widths.bold);
    s.Shape(Ellipse(c, r * 0.55, r * 0.85), s.widths.bold);
    QPainterPath stalk;
    stalk.addRoundedRect(QRectF(c.x() - r * 0.1, c.y() - r * 1.1, r * 0.2, r * 0.35), 8, 8);
    s.Shape(stalk, s.widths.medium);
    s.Shape(Leaf(c + QPointF(r * 0.1, -r * 0.85), c + QPointF(r * 0.6, -r * 1.1), r * 0.18), s.widths.fine);
}

}  // namespace

void DrawScene(Sketch& s, QString& name, std::uint64_t seed) {
    // The seasons take turns (night, winter, autumn, summer); every third picture is a town street.
    const int season = int(seed % 4);
    const bool night = season == 0;
    const bool street = seed % 3 == 1;
    // Season repeats every 4 seeds and street every 3, so the pair repeats every 12. Seeds 1, 13
    // and 25 are all winter streets, with rounds 0, 1 and 2, which moves the choice of name on.
    // Both name tables must stay in season order.
    const std::uint64_t round = seed / 12;
    if (street) {
        static const QStringList kStreets[] = {{"Town by Night", "Evening Street"}, {"Snowy Street", "Winter Town"},
                                               {"Autumn Street", "Market Day"}, {"High Street", "Little Town"}};
        name = PickName(kStreets[season], round);
    } else {
        static const QStringList kSeasons[] = {{"Night Village", "Starry Hills", "Moonlit Farm"},
                                               {"Snowman Hill", "Winter Morning", "Snowy Village"},
                                               {"Pumpkin Patch", "Autumn Lane", "Harvest Farm"},
                                               {"Summer Farm", "Sunny Valley", "Cottage Morning", "Meadow Lane"}};
        // Divides by 4 rather than 12, so this counter goes up with each return of the season,
        // including the turns that became streets.
        name = PickName(kSeasons[season], seed / 4);
    }
    Rng& rng = s.rng;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(60, 60, kGrid - 120, kGrid - 120), 70, 70);
    // This save needs its restore on both ways out, the early return for streets and the end of
    // the function. The frame is stroked after the restore, because the clip would cut off the
    // outer half of its line.
    s.p.save();
    s.ClipTo(frame);

    // Sky: the sun with its rays, or the moon and stars.
    const QPointF sky(rng.Uniform(330, 520), rng.Uniform(300, 420));
    if (night) {
        // Swirls of night wind cut the dark sky into bands, so it is not one huge area.
        for (int i = 0; i < 3; ++i) {
            const double y = 520 + i * 190 + rng.Uniform(-30, 30);
            QPainterPath wind(QPointF(-40, y));
            // Each piece leaves in the same direction as the one before it arrives, 170 across and
            // 110 up, so the wave has no kink at the joins.
            for (double x = -40; x < kGrid + 40; x += 520)
                wind.cubicTo(QPointF(x + 170, y - 110), QPointF(x + 350, y + 110), QPointF(x + 520, y));
            s.Stroke(wind, s.widths.medium);
        }
        // The cut-out circle is smaller by 20 but shifted by about 94, so it breaks through the
        // upper right side and leaves a crescent about 114 thick at the lower left.
        QPainterPath moon = Circle(sky, 170).subtracted(Circle(sky + QPointF(80, -50), 150));
        s.Shape(moon, s.widths.bold);
        for (int i = 0; i < 12; ++i)
            s.Shape(Star(QPointF(rng.Uniform(200, kGrid - 200), rng.Uniform(150, 800)), rng.Uniform(35, 60),
                         rng.Uniform(14, 22), 5),
                    s.widths.fine);
    } else {
        const int rays = 12;
        for (int i = 0; i < rays; ++i) {
            // Rays sit 30 degrees apart. Each is a triangle with its base 190 from the centre,
            // leaving a gap of 30 around the sun's disc of 160, and its tip at 300.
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
    // The limit is drawn anew at each test. Passes 0 and 1 are below either limit, and a third
    // cloud appears when the third draw gives 3.
    for (int i = 0; i < rng.Int(2, 3); ++i)
        s.Shape(Cloud(QPointF(rng.Uniform(900, 1800), rng.Uniform(230, 650)), rng.Uniform(300, 420)), s.widths.medium);
    // Remainder 2 excludes street pictures, which have remainder 1, so the balloon flies only over
    // villages.
    if (seed % 3 == 2) {
        // A hot-air balloon: a striped envelope over a basket.
        const QPointF b(rng.Uniform(1250, 1650), 520);
        // The ropes start just inside the envelope and end 10 inside the basket. Both are drawn
        // later and hide the rope ends.
        s.Line(b + QPointF(-90, 230), b + QPointF(-50, 380), s.widths.fine);
        s.Line(b + QPointF(90, 230), b + QPointF(50, 380), s.widths.fine);
        QPainterPath basket;
        basket.addRoundedRect(QRectF(b.x() - 60, b.y() + 370, 120, 90), 12, 12);
        s.Shape(basket, s.widths.medium);
        const QPainterPath envelope = Ellipse(b, 220, 260);
        s.Shape(envelope, s.widths.bold);
        s.p.save();
        s.ClipTo(envelope);
        // Nested ellipses with half widths 20, 100 and 180 share the envelope's half height of
        // 260, so the stripes meet at its top and bottom like the seams of a real balloon.
        for (int k = -2; k <= 2; ++k) s.Stroke(Ellipse(b, std::abs(k) * 80.0 + 20, 260), s.widths.fine);
        s.p.restore();
    }

    // Snowflakes or falling leaves fill the sky of winter and autumn.
    for (int i = 0; season == 1 || season == 2 ? i < 9 : false; ++i) {
        const QPointF at(rng.Uniform(250, kGrid - 250), rng.Uniform(200, 900));
        // The limit of 420 covers the ray tips at 300 plus the largest snowflake radius of 100. A
        // rejected spot is not tried again, so nine is the most that can appear.
        if (QLineF(at, sky).length() < 420) continue;  // clear of the sun
        if (season == 1) s.Shape(Star(at, rng.Uniform(70, 100), 26, 6, rng.Uniform(0, kPi)), s.widths.medium);
        else s.Shape(Leaf(at, at + QPointF(rng.Uniform(-150, 150), 170), 70), s.widths.medium);
    }
    if (street) {
        Street(s, rng);
        if (season == 1) Snowman(s, QPointF(rng.Chance(0.5) ? 330 : 1720, 1900));
        if (season == 2) Pumpkin(s, QPointF(rng.Uniform(300, 1700), 1880), 110);
        s.p.restore();
        s.Stroke(frame, s.widths.bold * 1.3);
        return;
    }
    // Hills, back to front.
    for (int layer = 0; layer < 3; ++layer) {
        const double y = 1050 + layer * 230;
        QPainterPath hill(QPointF(-40, y + rng.Uniform(-60, 60)));
        double x = -40;
        while (x < kGrid + 40) {
            const double step = rng.Uniform(450, 700);
            // The control point is 80 to 220 above y, and the curve rises about half of that.
            // Steps go on until the ridge has passed the right edge, so the closing sides of the
            // hill stay out of view.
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
        // A single house stands near the middle. A pair stands at 650 and 1400, the second with
        // its base 40 higher, so it looks a little further off.
        const double x = houses == 1 ? rng.Uniform(900, 1150) : 650 + i * 750;
        House(s, QPointF(x, 1620 - i * 40), rng.Uniform(420, 520), rng);
    }
    Tree(s, QPointF(houses == 1 ? 420 : 240, 1700), rng.Uniform(260, 320));
    Tree(s, QPointF(houses == 1 ? 1650 : 1800, 1680), rng.Uniform(230, 300));
    // A winding path from the front door to the bottom edge, then a fence and flowers.
    QPainterPath lane(QPointF(houses == 1 ? 1000 : 650, 1620));
    lane.cubicTo(QPointF(900, 1780), QPointF(1200, 1850), QPointF(1050, kGrid));
    s.Shape(Band(lane, 120), s.widths.medium);
    if (season == 1) {
        Snowman(s, QPointF(houses == 1 ? 1480 : 1200, 1930));
    } else if (season == 2) {
        for (int i = 0; i < 3; ++i) Pumpkin(s, QPointF(300 + i * 700 + rng.Uniform(-60, 60), 1860), rng.Uniform(100, 140));
    } else {
        for (int i = 0; i < 8; ++i) {
            const QPointF at(rng.Uniform(150, kGrid - 150), rng.Uniform(1800, 1930));
            // Petals of radius 22 sit 72 degrees apart at 28 from the middle, so neighbours
            // overlap. The centre is drawn last and covers their inner ends.
            for (int p = 0; p < 5; ++p) s.Shape(Circle(Polar(at, 28, p * 2 * kPi / 5), 22), s.widths.fine);
            s.Shape(Circle(at, 16), s.widths.fine);
        }
    }
    s.p.restore();
    s.Stroke(frame, s.widths.bold * 1.3);
}

}  // namespace content::motifs
