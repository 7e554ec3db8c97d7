/*
 * Fills a rounded frame with one of ten repeating patterns and titles the picture to match.
 * DrawGeometric takes the pattern and title from the seed, and the style and cell size from the
 * sketch's random generator, then calls one pattern routine. The routines cover the whole grid and
 * mostly run past its edges, relying on the clip set beforehand to trim them to the frame.
 * Hexagons, Triangles and Squares pass each tile to Decorate for its inner ornament, while the
 * others draw their own details.
 */
#include "content/motifs/Sketch.h"

#include <QPolygonF>

namespace content::motifs {

namespace {

constexpr double kMargin = 90;

// r is the distance from centre to corner, and the first corner lies at angle rotation. addPolygon
// leaves the outline open, so closeSubpath supplies the last side.
QPainterPath Polygon(QPointF c, double r, int sides, double rotation) {
    QPolygonF poly;
    for (int i = 0; i < sides; ++i) poly << Polar(c, r, rotation + i * 2 * kPi / sides);
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// The inside of one tile: an inset copy of the tile and a small centre shape, chosen per picture.
void Decorate(Sketch& s, QPointF c, double r, int sides, double rotation, int style) {
    switch (style) {
        case 0:
            s.Stroke(Polygon(c, r * 0.62, sides, rotation), s.widths.fine);
            s.Shape(Circle(c, r * 0.2), s.widths.fine);
            break;
        case 1:
            s.Stroke(Star(c, r * 0.7, r * 0.33, sides, rotation), s.widths.fine);
            break;
        case 2:
            s.Stroke(Circle(c, r * 0.55), s.widths.fine);
            // Half a step of extra rotation points the corners at the tile's sides. They touch the
            // circle, as both have radius 0.55 r.
            s.Stroke(Polygon(c, r * 0.55, sides, rotation + kPi / sides), s.widths.fine);
            break;
        default:
            for (int i = 0; i < sides; ++i) {
                // The half step aims each leaf at the middle of a side instead of a corner.
                const double a = rotation + (i + 0.5) * 2 * kPi / sides;
                s.Stroke(Leaf(c, Polar(c, r * 0.7, a), r * 0.14), s.widths.fine);
            }
            break;
    }
}

// The hexagons stand on a point, so columns are sqrt(3) * r apart and rows 1.5 * r. A cell of 400
// gives r = 200, columns about 346 apart and rows 300 apart.
void Hexagons(Sketch& s, double cell, int style) {
    const double r = cell / 2;
    const double dx = std::sqrt(3.0) * r;
    const double dy = 1.5 * r;
    for (int row = -1; row * dy < kGrid + r; ++row) {
        for (int col = -1; col * dx < kGrid + dx; ++col) {
            // Odd rows shift by half a column to fit the gaps of the row above. Row -1 shifts too,
            // since -1 % 2 is -1 and counts as true.
            const QPointF c(col * dx + (row % 2 ? dx / 2 : 0), row * dy);
            s.Stroke(Polygon(c, r, 6, kPi / 6), s.widths.medium);
            Decorate(s, c, r, 6, kPi / 6, style);
        }
    }
}

void Triangles(Sketch& s, double cell, int style) {
    const double h = cell * std::sqrt(3.0) / 2;
    for (int row = -1; row * h < kGrid + h; ++row) {
        for (int col = -2; col * cell / 2 < kGrid + cell; ++col) {
            // Neighbours half a cell apart alternate between pointing up and down, and so do rows,
            // which makes the edges meet. Comparing with 0 also works for negative sums, where an
            // odd one leaves -1.
            const bool up = (row + col) % 2 == 0;
            const double x = col * cell / 2;
            const double y0 = row * h;
            QPolygonF tri;
            if (up)
                tri << QPointF(x, y0 + h) << QPointF(x + cell / 2, y0) << QPointF(x + cell, y0 + h);
            else
                tri << QPointF(x, y0) << QPointF(x + cell, y0) << QPointF(x + cell / 2, y0 + h);
            QPainterPath path;
            path.addPolygon(tri);
            path.closeSubpath();
            s.Stroke(path, s.widths.medium);
            const QPointF c = (tri[0] + tri[1] + tri[2]) / 3;
            // An equilateral triangle's inscribed circle has radius of about 0.289 cell, hence
            // 0.29. The rotation aims the ornament's first corner the way the tile points, and
            // style 1 is swapped for style 0 here.
            Decorate(s, c, cell * 0.29, 3, up ? -kPi / 2 : kPi / 2, style == 1 ? 0 : style);
        }
    }
}

void Squares(Sketch& s, double cell, int style) {
    for (double y = 0; y < kGrid; y += cell) {
        for (double x = 0; x < kGrid; x += cell) {
            QPainterPath square;
            square.addRect(x, y, cell, cell);
            s.Stroke(square, s.widths.medium);
            const QPointF c(x + cell / 2, y + cell / 2);
            // This diamond touches the middle of each side of the square. Its own sides are about
            // 0.354 cell from the centre, and the ornament reaches at most 0.7 * 0.42 = 0.294
            // cell, so it fits inside.
            s.Stroke(Polygon(c, cell / 2, 4, 0), s.widths.medium);
            Decorate(s, c, cell * 0.42, 4, kPi / 4, style);
        }
    }
}

// Overlapping circles on a triangular lattice make the classic six-petal rosettes.
void Rosettes(Sketch& s, double cell, int) {
    // Centres are exactly one radius apart in all six directions, so each circle passes through
    // the centres of its neighbours, which is what forms the petals. A cell of 480 gives r = 240
    // and rows about 208 apart.
    const double r = cell / 2;
    const double dy = r * std::sqrt(3.0) / 2;
    for (int row = -1; row * dy < kGrid + r; ++row)
        for (int col = -1; col * r < kGrid + r; ++col)
            s.Stroke(Circle(QPointF(col * r + (row % 2 ? r / 2 : 0), row * dy), r), s.widths.medium);
}

// Eight-point stars with crosses between them.
void StarGrid(Sketch& s, double cell, int style) {
    // Stars sit on the cell corners, so the loops include kGrid itself to finish the far edges. An
    // outer radius of 0.48 cell keeps neighbours from touching, as two of them take up 0.96 of a
    // cell.
    for (double y = 0; y <= kGrid; y += cell) {
        for (double x = 0; x <= kGrid; x += cell) {
            const QPointF c(x, y);
            s.Shape(Star(c, cell * 0.48, cell * 0.3, 8, kPi / 8), s.widths.medium);
            s.Stroke(Polygon(c, cell * 0.27, 8, kPi / 8), s.widths.fine);
            if (style % 2 == 0) s.Shape(Circle(c, cell * 0.11), s.widths.fine);
        }
    }
}


// An Archimedean spiral band cut into cells by spokes, more of them further out so cells stay alike in size.
void Spiral(Sketch& s, double band, int style) {
    const QPointF c(kGrid / 2, kGrid / 2);
    // The centre is about 0.707 kGrid from the corners of the grid, so growing by 0.75 kGrid
    // carries the spiral past them.
    const double turns = kGrid * 0.75 / band;
    const double start = band * 0.8;
    QPainterPath spiral(Polar(c, start, 0));
    // The radius grows by one band per full turn. With band 200 the line starts at 160 and is at
    // 360 one turn later. Steps of 0.05 radians give about 126 short segments a turn.
    for (double t = 0; t <= turns * 2 * kPi; t += 0.05) spiral.lineTo(Polar(c, start + band * t / (2 * kPi), t));
    s.Stroke(spiral, s.widths.medium);
    s.Shape(Circle(c, start), s.widths.medium);
    for (int ring = 0; ring < int(turns) + 1; ++ring) {
        const double inner = start + ring * band;
        const int spokes = 6 + ring * 4;
        for (int k = 0; k < spokes; ++k) {
            const double a = k * 2 * kPi / spokes + ring * 0.3;
            // Both ends use the spiral's own formula, so a spoke joins one turn to the next at the
            // same angle. With band 200, ring 1 and a = kPi it runs from radius 460 to 660. This
            // holds when ring * 0.3 pushes a past a full turn, because the radius simply keeps
            // growing.
            s.Line(Polar(c, inner + band * a / (2 * kPi), a), Polar(c, inner + band * (1 + a / (2 * kPi)), a), s.widths.fine);
        }
    }
    if (style % 2 == 0) s.Shape(Star(c, start * 0.75, start * 0.35, 6), s.widths.fine);
}

// Mirror-symmetric rings of diamonds and dots round the middle, like the view down a kaleidoscope.
void Kaleidoscope(Sketch& s, double ring, int style) {
    const QPointF c(kGrid / 2, kGrid / 2);
    const int sectors = style % 2 == 0 ? 6 : 8;
    // Twice as many corners as sectors, starting at angle 0, lets the dividing lines below pass
    // through corners. The largest polygon encloses the grid's corners: even with 12 sides its
    // flat sides are about 0.724 kGrid out, against 0.707.
    for (double r = kGrid * 0.75; r > ring * 0.9; r -= ring) s.Stroke(Polygon(c, r, sectors * 2, 0), s.widths.medium);
    for (int k = 0; k < sectors; ++k) s.Line(c, Polar(c, kGrid, k * 2 * kPi / sectors), s.widths.medium);
    int band = 0;
    for (double r = ring * 1.5; r < kGrid * 0.75; r += ring, ++band) {
        for (int k = 0; k < sectors; ++k) {
            // The half step puts each motif on the middle line of its sector, which keeps the
            // picture mirror-symmetric.
            const double a = (k + 0.5) * 2 * kPi / sectors;
            const QPointF at = Polar(c, r, a);
            if (band % 2 == 0) {
                // The long axis, 0.36 ring each way, points away from the middle and the short
                // one, 0.2 ring, lies across it.
                QPainterPath diamond(Polar(at, ring * 0.36, a));
                diamond.lineTo(Polar(at, ring * 0.2, a + kPi / 2));
                diamond.lineTo(Polar(at, ring * 0.36, a + kPi));
                diamond.lineTo(Polar(at, ring * 0.2, a - kPi / 2));
                diamond.closeSubpath();
                s.Shape(diamond, s.widths.fine);
            } else {
                s.Shape(Circle(at, ring * 0.22), s.widths.fine);
            }
        }
    }
    // Drawn last, to cover the point where all the dividing lines meet.
    s.Shape(Circle(c, ring * 0.6), s.widths.medium);
    s.Shape(Star(c, ring * 0.45, ring * 0.2, sectors), s.widths.fine);
}

// Overlapping rows of scales, each with an inner arc.
void Scales(Sketch& s, double cell, int style) {
    const double r = cell / 2;
    // Rows must go from top to bottom, since each lies over the tips of the one above. With cell
    // 600 the rows are 270 apart and the scales 300 deep, an overlap of 30.
    for (int row = 0; row * r * 0.9 < kGrid + cell; ++row) {
        const double y = row * r * 0.9;
        for (int col = -1; col * cell < kGrid + cell; ++col) {
            const QPointF c(col * cell + (row % 2 ? r : 0), y);
            QPainterPath scale(c + QPointF(-r, 0));
            // Qt measures arc angles anticlockwise from three o'clock, so 180 plus a sweep of 180
            // traces the lower half from left to right. It begins at the path's start point, so no
            // extra joining line appears.
            scale.arcTo(QRectF(c.x() - r, c.y() - r, cell, cell), 180, 180);
            scale.closeSubpath();
            s.Shape(scale, s.widths.medium);
            QPainterPath inner(c + QPointF(-r * 0.55, 0));
            inner.arcTo(QRectF(c.x() - r * 0.55, c.y() - r * 0.55, r * 1.1, r * 1.1), 180, 180);
            // Even styles close the arc into a half disc, odd ones leave it open.
            if (style % 2 == 0) inner.closeSubpath();
            s.Stroke(inner, s.widths.fine);
        }
    }
}

// Chevron stripes, cut into pieces by upright seams under each point.
void Chevrons(Sketch& s, double stripe, int style) {
    const double period = stripe * 2.2;
    const double lift = stripe * 0.7;
    // Starting one lift above the grid puts the first zigzag wholly outside it, so the top edge is
    // cut from a full stripe.
    for (double y = -lift; y < kGrid + lift + stripe; y += stripe) {
        QPainterPath zig(QPointF(-period, y));
        for (double x = -period; x < kGrid + period; x += period) {
            zig.lineTo(x + period / 2, y - lift);
            zig.lineTo(x + period, y);
        }
        s.Stroke(zig, s.widths.medium);
    }
    for (double x = -period; x < kGrid + period; x += period) {
        // Seams stand under the upper points, half a period in. Odd styles add one at each lower
        // point as well, halving the pieces.
        s.Line(QPointF(x + period / 2, 0), QPointF(x + period / 2, kGrid), s.widths.fine);
        if (style % 2 == 1) s.Line(QPointF(x, 0), QPointF(x, kGrid), s.widths.fine);
    }
}

// Quilt blocks: each square split on its diagonals, every other quarter turned into a pinwheel blade.
void Pinwheels(Sketch& s, double cell, int style) {
    for (double y = 0; y < kGrid; y += cell) {
        for (double x = 0; x < kGrid; x += cell) {
            const QPointF c(x + cell / 2, y + cell / 2);
            QPainterPath square;
            square.addRect(x, y, cell, cell);
            s.Stroke(square, s.widths.medium);
            const QPointF corners[] = {{x, y}, {x + cell, y}, {x + cell, y + cell}, {x, y + cell}};
            for (int k = 0; k < 4; ++k) {
                QPainterPath blade(c);
                blade.lineTo(corners[k]);
                // A blade is the triangle from centre to corner to the middle of the next side,
                // one eighth of the square. Four blades alternate with four equal gaps, and the %
                // 4 lets the last corner pair with the first.
                blade.lineTo((corners[k] + corners[(k + 1) % 4]) / 2);
                blade.closeSubpath();
                s.Shape(blade, s.widths.medium);
            }
            if (style % 2 == 0) s.Shape(Circle(c, cell * 0.1), s.widths.fine);
        }
    }
}
}  // namespace

void DrawGeometric(Sketch& s, QString& name, std::uint64_t seed) {
    // One list per kind, so a name always says what the page shows.
    static const QStringList kNames[kGeometricKinds] = {
        {"Honeycomb", "Beehive", "Hex Garden"},       {"Triangle Quilt", "Prism Quilt", "Kite Quilt"},
        {"Tile Floor", "Mosaic Tiles", "Diamond Tiles"}, {"Circle Rosettes", "Flower of Life", "Petal Lattice"},
        {"Star Lattice", "Moroccan Stars", "Star Tiles"}, {"Spiral", "Snail Shell Spiral", "Whirlpool"},
        {"Kaleidoscope Rings", "Mirror Rings", "Crystal Wheel"}, {"Fish Scales", "Dragon Scales", "Mermaid Scales"},
        {"Chevrons", "Zigzag Stripes", "Mountain Zigzag"}, {"Pinwheels", "Windmill Quilt", "Pinwheel Blocks"}};
    // The remainder picks the pattern and the quotient goes to the choice of title. With ten
    // kinds, seed 23 gives kind 3, the rosettes, and passes 2 on.
    const int kind = int(seed % kGeometricKinds);
    name = PickName(kNames[kind], seed / kGeometricKinds);
    Rng& rng = s.rng;
    const int style = rng.Int(0, 3);
    // Pictures for children get larger cells, intricate ones smaller.
    const double size = s.ByDetail(1.15, 1.0, 0.85);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(kMargin, kMargin, kGrid - 2 * kMargin, kGrid - 2 * kMargin), 60, 60);
    s.p.save();
    s.ClipTo(frame);
    switch (kind) {
        // Cells sized so that each piece of one stays large enough for a finger once the page is framed.
        case 0: Hexagons(s, size * rng.Uniform(340, 430), style); break;
        case 1: Triangles(s, size * rng.Uniform(400, 520), style); break;
        case 2: Squares(s, size * rng.Uniform(310, 390), style); break;
        case 3: Rosettes(s, size * rng.Uniform(420, 520), style); break;
        case 4: StarGrid(s, size * rng.Uniform(350, 430), style); break;
        case 5: Spiral(s, size * rng.Uniform(190, 240), style); break;
        case 6: Kaleidoscope(s, size * rng.Uniform(200, 250), style); break;
        case 7: Scales(s, size * rng.Uniform(540, 620), style); break;
        case 8: Chevrons(s, size * rng.Uniform(300, 340), style); break;
        default: Pinwheels(s, size * rng.Uniform(420, 520), style); break;
    }
    // The clip has to go before the border is drawn, or the outer half of the border's line would
    // be cut away.
    s.p.restore();
    s.Stroke(frame, s.widths.bold * 1.3);
}

}  // namespace content::motifs
