/*
 * Draws a colouring page like a patchwork: random curves cut a rounded sheet into sections, and
 * each section is filled with one repeated motif clipped to its outline. DrawPattern takes its
 * cutting shapes from HalfPlane and hands the finished sections to Fill one at a time. The random
 * choices come from the sketch's single generator, so adding, removing or reordering a draw can
 * change whatever follows it. Layers go down in a fixed order: fills, section outlines, an
 * optional medallion, then the sheet's rim.
 */
#include "content/motifs/Sketch.h"

#include <vector>

namespace content::motifs {

namespace {

constexpr double kMargin = 110;

// Everything on one side of a smooth curve that crosses the whole sheet: used to cut the sheet into sections.
QPainterPath HalfPlane(Rng& rng, bool vertical) {
    // The ends fall between 400 and 1648 and the control points between 50 and 1998, so the curve
    // stays clear of the closing edge at -100 and the region cannot fold over itself.
    const double a = rng.Uniform(400, kGrid - 400);
    const double b = rng.Uniform(400, kGrid - 400);
    const double bend1 = rng.Uniform(-350, 350);
    const double bend2 = rng.Uniform(-350, 350);
    QPainterPath path;
    if (vertical) {
        path.moveTo(a, -100);
        // Running 100 units past the grid at both ends makes the cut go right through the sheet.
        // This branch encloses the part left of the curve, the other one the part above it.
        path.cubicTo(a + bend1, 700, b + bend2, 1350, b, kGrid + 100);
        path.lineTo(-100, kGrid + 100);
        path.lineTo(-100, -100);
    } else {
        path.moveTo(-100, a);
        path.cubicTo(700, a + bend1, 1350, b + bend2, kGrid + 100, b);
        path.lineTo(kGrid + 100, -100);
        path.lineTo(-100, -100);
    }
    path.closeSubpath();
    return path;
}

void Fill(Sketch& s, const QPainterPath& section, int kind, double size) {
    // Grown by one motif size on every side, so that motifs centred just outside the section still
    // reach into it.
    const QRectF box = section.boundingRect().adjusted(-size, -size, size, size);
    s.p.save();
    s.ClipTo(section);
    switch (kind) {
        case 0:  // diagonal stripes
            // Each stripe moves right by the box height as it rises, so the first starts that far
            // to the left: with left 200 and height 800 it runs from x = -600 at the bottom to the
            // top left corner.
            for (double d = box.left() - box.height(); d < box.right(); d += size * 0.7)
                s.Line(QPointF(d, box.bottom()), QPointF(d + box.height(), box.top()), s.widths.fine);
            break;
        case 1:  // polka dots
            for (double y = box.top(); y < box.bottom(); y += size)
                for (double x = box.left() + (int((y - box.top()) / size) % 2) * size / 2; x < box.right(); x += size)
                    s.Shape(Circle(QPointF(x, y), size * 0.28), s.widths.fine);
            break;
        case 2:  // fish scales
            // An arc sags by three quarters of its control offset: at size 120 that is 54 units,
            // while the next row starts 60 lower, so the rows do not cross.
            for (double y = box.top(); y < box.bottom(); y += size * 0.5) {
                const double shift = (int((y - box.top()) / (size * 0.5)) % 2) * size / 2;
                for (double x = box.left() + shift; x < box.right(); x += size) {
                    QPainterPath arc(QPointF(x - size / 2, y));
                    arc.cubicTo(QPointF(x - size / 2, y + size * 0.6), QPointF(x + size / 2, y + size * 0.6),
                                QPointF(x + size / 2, y));
                    s.Stroke(arc, s.widths.fine);
                }
            }
            break;
        case 3:  // checked diamonds
            for (double d = box.left() - box.height(); d < box.right(); d += size) {
                s.Line(QPointF(d, box.bottom()), QPointF(d + box.height(), box.top()), s.widths.fine);
                s.Line(QPointF(d, box.top()), QPointF(d + box.height(), box.bottom()), s.widths.fine);
            }
            break;
        case 4:  // waves
            for (double y = box.top(); y < box.bottom(); y += size * 0.6) {
                QPainterPath wave(QPointF(box.left(), y));
                for (double x = box.left(); x < box.right(); x += size)
                    wave.cubicTo(QPointF(x + size * 0.3, y - size * 0.35), QPointF(x + size * 0.7, y + size * 0.35),
                                 QPointF(x + size, y));
                s.Stroke(wave, s.widths.fine);
            }
            break;
        case 5: {  // concentric rings round the section's centre
            const QPointF c = section.boundingRect().center();
            // Width plus height exceeds the distance from the centre to any corner, so the rings
            // cover the whole section.
            for (double r = size * 0.5; r < box.width() + box.height(); r += size * 0.55)
                s.Stroke(Circle(c, r), s.widths.fine);
            break;
        }
        case 6:  // little flowers
            for (double y = box.top(); y < box.bottom(); y += size * 1.1)
                for (double x = box.left() + (int((y - box.top()) / (size * 1.1)) % 2) * size * 0.55; x < box.right();
                     x += size * 1.1) {
                    for (int p = 0; p < 5; ++p)
                        s.Shape(Circle(Polar(QPointF(x, y), size * 0.22, p * 2 * kPi / 5), size * 0.17), s.widths.fine);
                    s.Shape(Circle(QPointF(x, y), size * 0.12), s.widths.fine);
                }
            break;
        default:  // hearts
            for (double y = box.top(); y < box.bottom(); y += size)
                for (double x = box.left() + (int((y - box.top()) / size) % 2) * size / 2; x < box.right(); x += size)
                    s.Shape(Heart(QPointF(x, y), size * 0.6), s.widths.fine);
            break;
    }
    s.p.restore();
}

}  // namespace

void DrawPattern(Sketch& s, QString& name, std::uint64_t seed) {
    name = PickName({"Doodle Quilt", "Tangle Garden", "Patchwork", "Pattern Play", "Calm Tangles", "Doodle Sampler",
                     "Swirl Patch", "Pattern Maze", "Cosy Quilt", "Tangle Tiles", "Doodle Ribbon", "Mix and Match"},
                    seed);
    Rng& rng = s.rng;
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(kMargin, kMargin, kGrid - 2 * kMargin, kGrid - 2 * kMargin), 80, 80);
    // Cut the sheet by a few crossing curves; every cut splits each section it passes through in two.
    std::vector<QPainterPath> sections{sheet};
    const int cuts = rng.Int(3, 4);
    for (int c = 0; c < cuts; ++c) {
        const QPainterPath half = HalfPlane(rng, c % 2 == 0);
        std::vector<QPainterPath> next;
        for (const QPainterPath& section : sections) {
            for (const QPainterPath& part : {section.intersected(half), section.subtracted(half)}) {
                const QRectF box = part.boundingRect();
                // A curve that misses a section leaves one part empty, which is dropped here along
                // with slivers. Each cut at most doubles the count, so four cuts give no more than
                // 16 sections.
                if (!part.isEmpty() && box.width() > 60 && box.height() > 60) next.push_back(part);
            }
        }
        sections = std::move(next);
    }
    int kind = rng.Int(0, 7);
    for (const QPainterPath& section : sections) {
        Fill(s, section, kind, rng.Uniform(110, 170));
        // A step of 1 to 3 modulo 8 never lands on the same kind, so consecutive sections differ:
        // 6 plus 3 gives 1.
        kind = (kind + rng.Int(1, 3)) % 8;
    }
    // Outlining waits until all fills are done, because a neighbour's fill would otherwise draw
    // over its half of a shared border.
    for (const QPainterPath& section : sections) s.Stroke(section, s.widths.bold);
    // A centre medallion gives the eye a place to start.
    if (rng.Chance(0.7)) {
        // With a radius of 230 and a shift of up to 200, the medallion stays within 594 to 1454,
        // well inside the sheet.
        const QPointF c(kGrid / 2 + rng.Uniform(-200, 200), kGrid / 2 + rng.Uniform(-200, 200));
        s.Shape(Circle(c, 230), s.widths.bold);
        for (int p = 0; p < 8; ++p) s.Shape(Leaf(c, Polar(c, 200, p * kPi / 4), 45), s.widths.medium);
        s.Shape(Circle(c, 60), s.widths.medium);
    }
    s.Stroke(sheet, s.widths.bold * 1.3);
}

}  // namespace content::motifs
