#include "content/motifs/Layout.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace content::motifs {

namespace {

const QPointF kMiddle(kGrid / 2, kGrid / 2);

// Backgrounds: large areas all over the page, so that a framed subject sits on something worth colouring and even
// a detailed picture keeps areas a finger can hit.
void Rays(Sketch& s, QPointF centre, int count) {
    const double turn = s.rng.Uniform(0, kPi);
    for (int i = 0; i < count; ++i) s.Line(centre, Polar(centre, kGrid * 1.6, turn + i * 2 * kPi / count), s.widths.medium);
}

void Tiles(Sketch& s, int cells) {
    const double step = kGrid / cells;
    for (int i = 1; i < cells; ++i) {
        s.Line(QPointF(i * step, 0), QPointF(i * step, kGrid), s.widths.medium);
        s.Line(QPointF(0, i * step), QPointF(kGrid, i * step), s.widths.medium);
    }
    // A dot in every other crossing splits the corners of four tiles off into a small round area.
    for (int y = 1; y < cells; ++y)
        for (int x = 1 + y % 2; x < cells; x += 2) s.Shape(Circle(QPointF(x * step, y * step), step * 0.16), s.widths.fine);
}

void Waves(Sketch& s, int bands) {
    const double step = kGrid / bands;
    const double lift = s.rng.Uniform(40, 90);
    for (int b = 1; b < bands; ++b) {
        QPainterPath wave(QPointF(-40, b * step));
        for (double x = -40; x < kGrid + 40; x += 256)
            wave.cubicTo(QPointF(x + 85, b * step - lift), QPointF(x + 170, b * step + lift), QPointF(x + 256, b * step));
        s.Stroke(wave, s.widths.medium);
    }
    // Short ticks between the waves cut each band into pieces a finger can fill one by one.
    for (int b = 0; b < bands; ++b)
        for (double x = 200 + (b % 2) * 200; x < kGrid; x += 400)
            s.Line(QPointF(x, b * step - lift), QPointF(x + 40, (b + 1) * step + lift), s.widths.fine);
}

void Lattice(Sketch& s, double step) {
    // Lines starting right of the page never cross it (stroking them was a tenth of a catalogue's drawing time).
    for (double d = -kGrid; d < kGrid; d += step) {
        s.Line(QPointF(d, 0), QPointF(d + kGrid, kGrid), s.widths.medium);
        s.Line(QPointF(d, kGrid), QPointF(d + kGrid, 0), s.widths.medium);
    }
}

void Rings(Sketch& s, QPointF centre, double step, int spokes) {
    for (double r = 1500; r > 300; r -= step) s.Stroke(Circle(centre, r), s.widths.medium);
    for (int i = 0; i < spokes; ++i) s.Line(centre, Polar(centre, kGrid * 1.5, i * 2 * kPi / spokes + 0.1), s.widths.fine);
}

// Bubbles in a soft quilt: wavy seams cut the paper into cells of about a finger's size on a phone, and most cells
// hold a bubble that keeps clear of the seams. (Bubbles scattered on open paper made pages whose background was one
// area and a few slivers.)
void Bubbles(Sketch& s, int cells) {
    const double step = kGrid / cells;
    const double lift = step * s.rng.Uniform(0.08, 0.14);
    for (int i = 1; i < cells; ++i) {
        QPainterPath across(QPointF(-40, i * step));
        QPainterPath down(QPointF(i * step, -40));
        for (double t = -40; t < kGrid + 40; t += 2 * step) {
            across.cubicTo(QPointF(t + step * 0.66, i * step - lift), QPointF(t + step * 1.33, i * step + lift),
                           QPointF(t + 2 * step, i * step));
            down.cubicTo(QPointF(i * step + lift, t + step * 0.66), QPointF(i * step - lift, t + step * 1.33),
                         QPointF(i * step, t + 2 * step));
        }
        s.Stroke(across, s.widths.medium);
        s.Stroke(down, s.widths.fine);
    }
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            if (s.rng.Chance(0.25)) continue;
            const double r = step * s.rng.Uniform(0.31, 0.35);  // on six cells, a bubble a finger can hit
            const double room = step / 2 - r - lift - 10;
            const QPointF at((x + 0.5) * step + s.rng.Uniform(-room, room) * 0.5,
                             (y + 0.5) * step + s.rng.Uniform(-room, room) * 0.5);
            s.Shape(Circle(at, r), s.widths.medium);
            s.Shape(Circle(at + QPointF(-r * 0.35, -r * 0.35), r * 0.22), s.widths.fine);
        }
    }
}

// Stars, hearts and flowers scattered inside the border, in the room the framed subject leaves: each big enough for
// a finger on a phone, and apart from the others so that no slivers come of their overlaps.
void Confetti(Sketch& s, int count) {
    std::vector<std::pair<QPointF, double>> placed;
    for (int i = 0; i < count; ++i) {
        QPointF at;
        double size = 0;
        bool free = false;
        for (int attempt = 0; attempt < 8 && !free; ++attempt) {
            at = QPointF(s.rng.Uniform(300, kGrid - 300), s.rng.Uniform(300, kGrid - 300));
            size = s.rng.Uniform(230, 320);
            free = std::all_of(placed.begin(), placed.end(), [&](const auto& other) {
                return std::hypot(at.x() - other.first.x(), at.y() - other.first.y()) > (size + other.second) * 0.55;
            });
        }
        if (!free) continue;
        placed.push_back({at, size});
        switch (s.rng.Int(0, 2)) {
            case 0: s.Shape(Star(at, size * 0.55, size * 0.3, 5, s.rng.Uniform(0, kPi)), s.widths.medium); break;
            case 1: s.Shape(Heart(at, size * 0.9), s.widths.medium); break;
            default:
                for (int k = 0; k < 5; ++k) s.Shape(Circle(Polar(at, size * 0.3, k * 2 * kPi / 5), size * 0.2), s.widths.fine);
                s.Shape(Circle(at, size * 0.2), s.widths.fine);
                break;
        }
    }
}

// A border band round the page, cut into segments; returns the room inside it.
QPainterPath SegmentedBorder(Sketch& s, double inset, int perSide) {
    QPainterPath outer;
    outer.addRect(QRectF(24, 24, kGrid - 48, kGrid - 48));
    QPainterPath inner;
    inner.addRoundedRect(QRectF(inset, inset, kGrid - 2 * inset, kGrid - 2 * inset), 40, 40);
    s.Shape(outer, s.widths.bold);
    const double step = (kGrid - 48) / perSide;
    for (int i = 1; i < perSide; ++i) {
        const double t = 24 + i * step;
        s.Line(QPointF(t, 24), QPointF(t, inset), s.widths.medium);
        s.Line(QPointF(t, kGrid - 24), QPointF(t, kGrid - inset), s.widths.medium);
        s.Line(QPointF(24, t), QPointF(inset, t), s.widths.medium);
        s.Line(QPointF(kGrid - 24, t), QPointF(kGrid - inset, t), s.widths.medium);
    }
    s.Shape(inner, s.widths.bold);
    return inner;
}

QPainterPath RoundedSquare(QPointF centre, double edge, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(centre.x() - edge / 2, centre.y() - edge / 2, edge, edge), radius, radius);
    return path;
}

QPainterPath Arch(QPointF centre, double width, double height) {
    const double left = centre.x() - width / 2;
    const double top = centre.y() - height / 2;
    QPainterPath path(QPointF(left, top + height));
    path.lineTo(left, top + width / 2);
    path.arcTo(QRectF(left, top, width, width), 180, -180);
    path.lineTo(left + width, top + height);
    path.closeSubpath();
    return path;
}

QPainterPath Polygon(QPointF centre, double radius, int corners, double rotation) {
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) polygon << Polar(centre, radius, rotation + i * 2 * kPi / corners);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath Scalloped(QPointF centre, double radius, int bumps) {
    QPainterPath path = Circle(centre, radius);
    const double bump = radius * std::sin(kPi / bumps) * 1.05;
    for (int i = 0; i < bumps; ++i) path = path.united(Circle(Polar(centre, radius, i * 2 * kPi / bumps), bump));
    return path;
}

// Draws the subject scaled into `window` (a square box) and clipped to `frame`, then inks the frame again so the
// clipped strokes end on a closed border.
void Framed(Sketch& s, const QPainterPath& frame, const QRectF& window, bool mirrored, const LayoutSubject& subject) {
    s.Shape(frame, s.widths.bold * 1.2);
    s.p.save();
    s.p.setClipPath(frame);
    s.p.translate(window.topLeft());
    s.p.scale(window.width() / kGrid, window.height() / kGrid);
    if (mirrored) {
        s.p.translate(kGrid, 0);
        s.p.scale(-1, 1);
    }
    subject(s);
    s.p.restore();
    s.Stroke(frame, s.widths.bold * 1.2);
}

QRectF Around(QPointF centre, double edge) { return QRectF(centre.x() - edge / 2, centre.y() - edge / 2, edge, edge); }

}  // namespace

LayoutChoice ChooseLayout(int motif, int round, int shift) {
    LayoutChoice choice;
    // Of the simple formulas that keep neighbours and rounds apart, this one gives the fewest pictures of one
    // category the same background in the same place (a fifth of those with the place following the motif one step
    // at a time).
    choice.background = (motif + round + shift) % 7;
    choice.place = (3 * motif + round + shift) % 5;
    choice.frame = (motif * 5 + round + shift) % 6;
    choice.mirrored = (motif + round) % 2 == 1;
    return choice;
}

void DrawInLayout(Sketch& s, const LayoutChoice& layout, const LayoutSubject& subject) {
    const int background = layout.background;
    const int frameKind = layout.frame;
    const bool mirrored = layout.mirrored;
    struct Place {
        QPointF centre;
        double edge;
    };
    static const Place kPlaces[] = {
        {kMiddle, 1500}, {{760, 760}, 1240}, {{1288, 780}, 1240}, {{780, 1288}, 1240}, {{1288, 1268}, 1240}};
    // An intricate picture has a denser background, still of areas a finger can hit (it is what keeps a detailed
    // picture colourable on a phone).
    const Place at = kPlaces[layout.place % 5];
    const QPointF opposite(kGrid - at.centre.x(), kGrid - at.centre.y());
    const auto drawBackground = [&] {
        switch (background) {
            case 0:
                SegmentedBorder(s, 170, s.ByDetail(7, 7, 8));
                Confetti(s, s.ByDetail(30, 30, 40));
                break;
            case 1: Rays(s, opposite, s.ByDetail(28, 32, 40)); break;
            case 2: Tiles(s, s.ByDetail(7, 7, 9)); break;
            case 3: Waves(s, s.ByDetail(8, 9, 12)); break;
            case 4: Lattice(s, 300); break;  // diamonds a finger can hit
            case 5: Rings(s, opposite, s.ByDetail(190.0, 190.0, 170.0), s.ByDetail(16, 18, 22)); break;
            default: Bubbles(s, s.ByDetail(6, 6, 7)); break;
        }
    };
    if (s.detail == Detail::Simple && background != 0) {
        // A page for children: a border of big segments round the background, easy areas to start with.
        const QPainterPath inside = SegmentedBorder(s, 170, 7);
        s.p.save();
        s.ClipTo(inside);
        drawBackground();
        s.p.restore();
        s.Stroke(inside, s.widths.bold);
    } else {
        drawBackground();
    }
    const double half = at.edge / 2;
    QPainterPath frame;
    QRectF window = Around(at.centre, at.edge);
    switch (frameKind) {
        case 0: frame = Circle(at.centre, half); window = Around(at.centre, at.edge * 1.08); break;
        case 1: frame = RoundedSquare(at.centre, at.edge, 120); break;
        case 2: frame = Arch(at.centre, at.edge * 0.9, at.edge); break;
        case 3: frame = Polygon(at.centre, half * 1.1, 6, 0); break;
        case 4: frame = Scalloped(at.centre, half * 0.9, 18); break;
        default: frame = RoundedSquare(at.centre, at.edge, 24); break;
    }
    Framed(s, frame, window, mirrored, subject);
}

}  // namespace content::motifs
