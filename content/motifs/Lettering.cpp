#include "content/motifs/Sketch.h"

#include <QFont>
#include <QTransform>

namespace content::motifs {

namespace {

QPainterPath WordPath(const QString& word, const QRectF& box) {
    QFont font(QStringLiteral("Quicksand"));
    font.setBold(true);
    font.setPixelSize(400);
    QPainterPath text;
    text.addText(0, 0, font, word);
    const QRectF bounds = text.boundingRect();
    if (bounds.isEmpty()) return text;
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    // Joining overlapping glyph outlines keeps letters that touch from leaving slivers between them.
    return t.map(text).simplified();
}

}  // namespace

void DrawLettering(Sketch& s, QString& name, std::uint64_t seed) {
    // Words, and letters and numbers for the youngest: one big glyph is a page of large areas.
    static const QStringList kWords = {"HELLO", "ABC", "LOVE", "123", "SMILE", "A", "DREAM", "JOY", "7",
                                       "HAPPY", "SUNNY", "B", "HOPE", "BLOOM", "3", "PEACE", "SHINE", "CALM"};
    static const QStringList kNames = {"Hello", "ABC", "Love", "One Two Three", "Smile", "Letter A",
                                       "Dream", "Joy", "Number Seven", "Happy", "Sunny", "Letter B",
                                       "Hope", "Bloom", "Number Three", "Peace", "Shine", "Calm"};
    static_assert(kLetterings == 18);
    const QString word = kWords[int(seed % kLetterings)];
    name = PickName(kNames, seed);
    Rng& rng = s.rng;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(80, 80, kGrid - 160, kGrid - 160), 90, 90);
    s.Shape(frame, s.widths.bold * 1.3);
    // Scattered stars, hearts and dots first; the word is drawn over them and hides what it covers.
    for (int i = 0; i < 34; ++i) {
        const QPointF at(rng.Uniform(220, kGrid - 220), rng.Uniform(220, kGrid - 220));
        const double size = rng.Uniform(70, 150);
        switch (rng.Int(0, 2)) {
            case 0: s.Shape(Star(at, size * 0.6, size * 0.27, 5, rng.Uniform(0, kPi)), s.widths.medium); break;
            case 1: s.Shape(Heart(at, size), s.widths.medium); break;
            default:
                s.Shape(Circle(at, size * 0.35), s.widths.medium);
                s.Shape(Circle(at, size * 0.15), s.widths.fine);
                break;
        }
    }
    // A ribbon banner behind the word.
    const double y = kGrid / 2 + 40;
    QPainterPath ribbon(QPointF(200, y - 260));
    ribbon.quadTo(QPointF(kGrid / 2, y - 360), QPointF(kGrid - 200, y - 260));
    ribbon.lineTo(kGrid - 120, y + 60);
    ribbon.lineTo(kGrid - 200, y + 260);
    ribbon.quadTo(QPointF(kGrid / 2, y + 160), QPointF(200, y + 260));
    ribbon.lineTo(120, y + 60);
    ribbon.closeSubpath();
    s.Shape(ribbon, s.widths.bold);
    // A short word stands taller than the ribbon; a long one fits its width.
    const double tall = word.size() <= 1 ? 1100 : word.size() <= 3 ? 760 : 560;
    const QPainterPath letters = WordPath(word, QRectF(260, y - 100 - tall / 2, kGrid - 520, tall));
    s.Shape(letters, s.widths.bold * 1.2);
    // A highlight line inside every letter splits it into two areas, which colours nicely in two shades.
    s.p.save();
    s.ClipTo(letters);
    const QRectF box = letters.boundingRect();
    QPainterPath band(QPointF(box.left() - 20, box.center().y()));
    band.cubicTo(QPointF(box.left() + box.width() * 0.3, box.center().y() - 90),
                 QPointF(box.left() + box.width() * 0.7, box.center().y() + 90), QPointF(box.right() + 20, box.center().y()));
    s.Stroke(band, s.widths.medium);
    s.p.restore();
    // Sparkles above the word.
    for (int i = 0; i < 3; ++i)
        s.Shape(Star(QPointF(520 + i * 500, 420 + (i % 2) * 70), 80, 22, 4), s.widths.medium);
}

}  // namespace content::motifs
