/*
 * Builds the outlines and picture names that the motif painters share; the functions keep no state
 * and draw nothing, so callers pass the returned paths to a Sketch.
 */
#include "content/motifs/Sketch.h"

#include <QPainterPathStroker>
#include <QTransform>

namespace content::motifs {

QPainterPath Band(const QPainterPath& spine, double thickness) {
    QPainterPathStroker stroker;
    stroker.setWidth(thickness);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroker's raw outline overlaps itself at joins; simplifying leaves one clean closed outline.
    return stroker.createStroke(spine).simplified();
}

QPainterPath Leaf(QPointF base, QPointF tip, double width) {
    const QPointF axis = tip - base;
    const QPointF normal(-axis.y(), axis.x());
    const double length = std::hypot(axis.x(), axis.y());
    // normal is as long as axis, so width / length scales it to width. When base equals tip,
    // length is 0 and side stays a null point, which avoids the division.
    const QPointF side = length > 0 ? normal * (width / length) : QPointF();
    QPainterPath path(base);
    path.cubicTo(base + axis * 0.25 + side, base + axis * 0.7 + side * 0.8, tip);
    path.cubicTo(base + axis * 0.7 - side * 0.8, base + axis * 0.25 - side, base);
    path.closeSubpath();
    return path;
}

QPainterPath Heart(QPointF c, double size) {
    const double s = size / 2;
    QPainterPath path(c + QPointF(0, s * 0.95));
    path.cubicTo(c + QPointF(-s * 1.3, s * 0.1), c + QPointF(-s * 0.9, -s * 1.05), c + QPointF(0, -s * 0.45));
    path.cubicTo(c + QPointF(s * 0.9, -s * 1.05), c + QPointF(s * 1.3, s * 0.1), c + QPointF(0, s * 0.95));
    path.closeSubpath();
    return path;
}

QPainterPath Star(QPointF c, double outer, double inner, int points, double rotation) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at steps of pi / points, 36 degrees for five points.
        const QPointF point = Polar(c, i % 2 == 0 ? outer : inner, rotation + i * kPi / points);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QPainterPath Rotated(const QPainterPath& path, QPointF centre, double angle) {
    QTransform t;
    // QTransform applies the last call first: centre moves to the origin, the path turns, then it
    // moves back.
    t.translate(centre.x(), centre.y());
    t.rotateRadians(angle);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

QString PickName(const QStringList& names, std::uint64_t seed) {
    // names must not be empty, since the seed is divided by its size. With three names, seed 7
    // gives index 1 and lap 2, so the second name followed by 3.
    const auto count = std::uint64_t(names.size());
    const QString base = names[int(seed % count)];
    const std::uint64_t lap = seed / count;
    return lap == 0 ? base : QStringLiteral("%1 %2").arg(base).arg(lap + 1);
}

}  // namespace content::motifs
