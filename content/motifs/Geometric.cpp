#include "content/motifs/Sketch.h"

#include <QPolygonF>

namespace content::motifs {

namespace {

constexpr double kMargin = 90;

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
            s.Stroke(Polygon(c, r * 0.55, sides, rotation + kPi / sides), s.widths.fine);
            break;
        default:
            for (int i = 0; i < sides; ++i) {
                const double a = rotation + (i + 0.5) * 2 * kPi / sides;
                s.Stroke(Leaf(c, Polar(c, r * 0.7, a), r * 0.14), s.widths.fine);
            }
            break;
    }
}

void Hexagons(Sketch& s, double cell, int style) {
    const double r = cell / 2;
    const double dx = std::sqrt(3.0) * r;
    const double dy = 1.5 * r;
    for (int row = -1; row * dy < kGrid + r; ++row) {
        for (int col = -1; col * dx < kGrid + dx; ++col) {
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
            s.Stroke(Polygon(c, cell / 2, 4, 0), s.widths.medium);
            Decorate(s, c, cell * 0.42, 4, kPi / 4, style);
        }
    }
}

// Overlapping circles on a triangular lattice make the classic six-petal rosettes.
void Rosettes(Sketch& s, double cell, int) {
    const double r = cell / 2;
    const double dy = r * std::sqrt(3.0) / 2;
    for (int row = -1; row * dy < kGrid + r; ++row)
        for (int col = -1; col * r < kGrid + r; ++col)
            s.Stroke(Circle(QPointF(col * r + (row % 2 ? r / 2 : 0), row * dy), r), s.widths.medium);
}

// Eight-point stars with crosses between them.
void StarGrid(Sketch& s, double cell, int style) {
    for (double y = 0; y <= kGrid; y += cell) {
        for (double x = 0; x <= kGrid; x += cell) {
            const QPointF c(x, y);
            s.Shape(Star(c, cell * 0.48, cell * 0.3, 8, kPi / 8), s.widths.medium);
            s.Stroke(Polygon(c, cell * 0.27, 8, kPi / 8), s.widths.fine);
            if (style % 2 == 0) s.Shape(Circle(c, cell * 0.11), s.widths.fine);
        }
    }
}

}  // namespace

void DrawGeometric(Sketch& s, QString& name, std::uint64_t seed) {
    static const QStringList kNames = {"Honeycomb", "Triangle Quilt", "Tile Floor", "Circle Rosettes",
                                       "Star Lattice", "Beehive",        "Kite Quilt", "Mosaic Tiles",
                                       "Flower of Life", "Moroccan Stars", "Hex Garden", "Prism Quilt"};
    name = PickName(kNames, seed);
    Rng& rng = s.rng;
    const int kind = int(seed % 5);
    const int style = rng.Int(0, 3);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(kMargin, kMargin, kGrid - 2 * kMargin, kGrid - 2 * kMargin), 60, 60);
    s.p.save();
    s.p.setClipPath(frame);
    switch (kind) {
        // Cells sized so that each piece of one stays large enough for a finger once the page is framed.
        case 0: Hexagons(s, rng.Uniform(340, 430), style); break;
        case 1: Triangles(s, rng.Uniform(400, 520), style); break;
        case 2: Squares(s, rng.Uniform(310, 390), style); break;
        case 3: Rosettes(s, rng.Uniform(420, 520), style); break;
        default: StarGrid(s, rng.Uniform(350, 430), style); break;
    }
    s.p.restore();
    s.Stroke(frame, s.widths.bold * 1.3);
}

}  // namespace content::motifs
