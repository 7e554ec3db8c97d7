/*
 * Paints two kinds of generated picture with QPainter: a wide advert banner and a square avatar
 * with initials. The banner is built back to front: gradient and soft circles, then a picture that
 * is generated, split into areas and coloured, then the texts and the pill. Sizes and gaps in its
 * layout are fractions of the height, so they scale together. The seed, joined by the name for an
 * avatar, drives the choice of colours and shapes.
 */
#include "content/PromoArt.h"

#include "content/ArtworkPreviews.h"
#include "content/LineArtGenerator.h"
#include "content/PaletteAssets.h"
#include "content/RegionMap.h"
#include "content/motifs/Sketch.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace content {

namespace {

const QColor kPlum(0x8E, 0x44, 0x8C);
const QColor kText(0x33, 0x30, 0x36);

QFont TitleFont(int pixels) {
    QFont font(QStringLiteral("Quicksand"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

QFont BodyFont(int pixels) {
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(pixels);
    return font;
}

// At most two words give a letter: "anna_b.smith" becomes "AB" and "maria" becomes "M". Empty
// parts are skipped, so front() has a character to return, and a name of separators only becomes
// "?".
QString Initials(const QString& name) {
    QString out;
    for (const QString& word : name.split(QRegularExpression(QStringLiteral("[\\s._-]+")), Qt::SkipEmptyParts)) {
        if (out.size() == 2) break;
        out += word.front().toUpper();
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}

}  // namespace

QImage MakeHouseAdBanner(const BannerSpec& request) {
    const int w = std::max(request.size.width(), 64);
    // The lower bound also keeps the smallest font legal: int(32 * 0.11) is 3, and setPixelSize
    // needs a value above zero.
    const int h = std::max(request.size.height(), 32);
    QImage banner(w, h, QImage::Format_RGB32);
    motifs::Rng rng(request.seed + 17);
    const QList<SolidPalette> palettes = SolidPalettes();
    const SolidPalette& pastel = palettes[1];
    const QColor from = pastel.colours[rng.Int(0, 11)];
    const QColor to = pastel.colours[rng.Int(0, 11)].lighter(110);

    QPainter p(&banner);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient background(0, 0, w, h);
    background.setColorAt(0, from);
    background.setColorAt(1, to);
    p.fillRect(banner.rect(), background);
    // Soft circles in the background for depth.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        p.setBrush(QColor(255, 255, 255, rng.Int(40, 90)));
        const double r = rng.Uniform(0.15, 0.45) * h;
        p.drawEllipse(QPointF(rng.Uniform(0, w), rng.Uniform(0, h)), r, r);
    }

    // A small coloured picture in a white disc on the left.
    const int disc = int(h * 0.8);
    const QRectF discRect(h * 0.1, h * 0.1, disc, disc);
    const QList<MotifFamily> families = AllMotifFamilies();
    const LineArt art = GenerateLineArt(families[int(request.seed % quint64(families.size()))], request.seed, 384);
    RegionMapOptions options;
    // Zero keeps the art's own size, so the map matches it pixel for pixel. The default speck size
    // goes with a 2048 canvas; at 384 it would merge away small details.
    options.canvasEdge = 0;
    options.speckSize = 4;
    QString ignored;
    p.setBrush(Qt::white);
    p.drawEllipse(discRect);
    // If mapping or colouring fails, the banner is still returned, with the disc left plain white
    // and the error text dropped.
    if (const auto map = BuildRegionMap(art.image, &ignored, options)) {
        if (const auto coloured = ColourIt(art.image, map->image, palettes[int(request.seed % 6)].colours, request.seed, &ignored)) {
            QPainterPath clip;
            clip.addEllipse(discRect.adjusted(h * 0.03, h * 0.03, -h * 0.03, -h * 0.03));
            p.save();
            p.setClipPath(clip);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(discRect, *coloured);
            // Without this the disc's clip would also cut off the texts and the pill.
            p.restore();
        }
    }

    // Title and subtitle between the picture and the action pill.
    const double textLeft = discRect.right() + h * 0.12;
    const QFont actionFont = TitleFont(int(h * 0.13));
    // Half of the extra width goes to each side of the text: 42 pixels at height 300, more than
    // the 36 pixel radius of the round ends.
    const double pillWidth = QFontMetricsF(actionFont).horizontalAdvance(request.action) + h * 0.28;
    const QRectF pill(w - pillWidth - h * 0.14, h / 2.0 - h * 0.12, pillWidth, h * 0.24);
    const QRectF textBox(textLeft, h * 0.14, pill.left() - textLeft - h * 0.1, h * 0.72);
    // The pen is still NoPen from the circles, and text drawn with it would not show.
    p.setPen(kText);
    QFont title = TitleFont(int(h * 0.24));
    // Long titles shrink until they fit on one line.
    while (title.pixelSize() > 10 && QFontMetricsF(title).horizontalAdvance(request.title) > textBox.width())
        title.setPixelSize(title.pixelSize() - 2);
    p.setFont(title);
    // Alone, the title is centred over the whole box. With a subtitle it rests on the bottom of
    // the upper 55%, and the subtitle starts at 60%, about 11 pixels lower at height 300.
    const Qt::Alignment titleAlign = request.subtitle.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom;
    p.drawText(QRectF(textBox.left(), textBox.top(), textBox.width(), request.subtitle.isEmpty() ? textBox.height() : textBox.height() * 0.55),
               titleAlign | Qt::AlignLeft, request.title);
    if (!request.subtitle.isEmpty()) {
        p.setFont(BodyFont(int(h * 0.11)));
        p.setPen(kText.lighter(150));
        p.drawText(QRectF(textBox.left(), textBox.top() + textBox.height() * 0.6, textBox.width(), textBox.height() * 0.4),
                   Qt::AlignTop | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetrics(p.font()).elidedText(request.subtitle, Qt::ElideRight, int(textBox.width())));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kPlum);
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setPen(Qt::white);
    p.setFont(actionFont);
    p.drawText(pill, Qt::AlignCenter, request.action);
    return banner;
}

QImage MakeAvatar(const QString& name, quint64 seed, int edge) {
    edge = std::max(edge, 16);
    QImage avatar(edge, edge, QImage::Format_RGB32);
    quint64 mixed = seed * 0x9E3779B97F4A7C15ull;
    // Xor and multiply for each UTF-16 unit makes the order of the letters count; the product
    // wraps modulo 2^64, as unsigned arithmetic does. An empty name leaves the seed alone to
    // decide.
    for (QChar c : name) mixed = (mixed ^ c.unicode()) * 0x100000001B3ull;
    motifs::Rng rng(mixed);
    const QList<QColor> colours = SolidPalettes()[0].colours;
    const QColor base = colours[rng.Int(0, colours.size() - 2)];  // the last, brown, makes dull avatars
    QPainter p(&avatar);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, edge, edge);
    background.setColorAt(0, base.lighter(130));
    background.setColorAt(1, base);
    p.fillRect(avatar.rect(), background);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        p.setBrush(QColor(255, 255, 255, rng.Int(25, 60)));
        const double r = rng.Uniform(0.05, 0.22) * edge;
        p.drawEllipse(QPointF(rng.Uniform(0, edge), rng.Uniform(0, edge)), r, r);
    }
    p.setPen(Qt::white);
    p.setFont(TitleFont(int(edge * 0.4)));
    p.drawText(avatar.rect(), Qt::AlignCenter, Initials(name));
    return avatar;
}

}  // namespace content
