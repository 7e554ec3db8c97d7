/*
 * Holds the colour tables of the palettes, draws the swatches and tiling patterns that go with
 * them, and writes it all out as PNG files plus a JSON manifest. WritePaletteAssets drives the
 * work: solid palettes go into the manifest as colour values, while gradients and patterns are
 * rendered, saved and listed by file name. Pattern swatches start from the grey tile of
 * MakeBasePattern, which is multiplied by a tint, and PixelToReadColor searches the same tile for
 * a spot where the tint comes through unchanged.
 */
#include "content/PaletteAssets.h"

#include "content/ImageFiles.h"
#include "content/motifs/Sketch.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPolygonF>

#include <functional>

namespace content {

namespace {

QList<QColor> Colours(std::initializer_list<const char*> hex) {
    QList<QColor> out;
    for (const char* h : hex) out << QColor(QString::fromLatin1(h));
    return out;
}

std::array<QColor, 3> Keys(const char* a, const char* b, const char* c) {
    return {QColor(QString::fromLatin1(a)), QColor(QString::fromLatin1(b)), QColor(QString::fromLatin1(c))};
}

// Antialiased coverage of a disc filling the square, so swatches come out round on any background.
double DiscCoverage(int x, int y, int edge) {
    // Distances are taken from pixel centres, hence the 0.5. With an edge of 100, the pixel (0,
    // 50) lies 49.5 from the centre and gets about half coverage, the corner (0, 0) lies 70 away
    // and gets none, and everything at least one pixel inside the rim gets 1.
    const double r = edge / 2.0;
    const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
    return std::clamp(r - d, 0.0, 1.0);
}

// Scales the alpha that is already there and leaves the colour channels alone, which needs the
// non-premultiplied ARGB32 format. The width serves as the disc's diameter, so the image has to be
// square.
QImage RoundOff(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]),
                           int(std::lround(qAlpha(row[x]) * DiscCoverage(x, y, image.width()))));
    }
    return image;
}

// Draws the shape nine times, shifted by whole tiles, and lets the painter clip what falls
// outside. On a 256 tile, a dot of radius 18 at x = 16 sticks out 2 units on the left; the copy at
// x = 272 puts that sliver at the right edge.
void Tiled(QPainter& p, int edge, const std::function<void(QPointF)>& draw, QPointF at) {
    // Drawing near an edge again on the far side makes the tile seamless.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            p.save();
            p.translate(dx * edge, dy * edge);
            draw(at);
            p.restore();
        }
}

}  // namespace

// The names serve only as labels in the manifest, since solid palettes have no image files. The
// order here is the order in the manifest.
QList<SolidPalette> SolidPalettes() {
    return {
        {"Rainbow", Colours({"#E53935", "#F4511E", "#FB8C00", "#FDD835", "#C0CA33", "#43A047", "#00897B", "#039BE5",
                             "#3949AB", "#8E24AA", "#D81B60", "#6D4C41"})},
        {"Pastel", Colours({"#F8BBD0", "#E1BEE7", "#D1C4E9", "#C5CAE9", "#BBDEFB", "#B2EBF2", "#B2DFDB", "#C8E6C9",
                            "#F0F4C3", "#FFF9C4", "#FFE0B2", "#FFCCBC"})},
        {"Sunset", Colours({"#2E1F47", "#4A2C6B", "#7B3F8C", "#B0458E", "#D95A7A", "#F07B65", "#F79D5C", "#FBBF6A",
                            "#FDD98B", "#FFEFB5", "#8C2F39", "#C44536"})},
        {"Ocean", Colours({"#03256C", "#0B3C8C", "#1768AC", "#2496C6", "#3FB8D8", "#79D2E6", "#B3E5F0", "#06837F",
                           "#2BA59A", "#7FD1AE", "#F2E3BC", "#E0C58F"})},
        {"Forest", Colours({"#1B3A26", "#2D5A3A", "#3F7D4E", "#5E9E5A", "#8DBE6A", "#C3DB8A", "#6B4F2F", "#8C6A43",
                            "#B38B59", "#D9B77E", "#A33B20", "#E0A526"})},
        {"Candy", Colours({"#FF4F8B", "#FF7AB6", "#FFA6D5", "#C86BFA", "#9B5DE5", "#5E60CE", "#00BBF9", "#00F5D4",
                           "#9EF01A", "#FEE440", "#FF9F1C", "#F15BB5"})},
        {"Earth", Colours({"#3E2723", "#5D4037", "#795548", "#A1887F", "#D7CCC8", "#BF8F54", "#E2B36B", "#8A9A5B",
                           "#556B2F", "#B5651D", "#CD853F", "#F5DEB3"})},
        {"Greys", Colours({"#111111", "#262626", "#3B3B3B", "#515151", "#686868", "#7F7F7F", "#979797", "#AFAFAF",
                           "#C6C6C6", "#DADADA", "#ECECEC", "#FAFAFA"})},
    };
}

// Each name also becomes a folder name, and a swatch's position gives its file number: reordering
// the keys changes which gradient 01.png shows.
QList<GradientPalette> GradientPalettes() {
    return {
        {"Sunrise",
         {Keys("#FF5F6D", "#FF8E53", "#FFC371"), Keys("#F7971E", "#FFB347", "#FFD200"),
          Keys("#EE0979", "#FF4E50", "#FF6A00"), Keys("#FDC830", "#F9A03F", "#F37335"),
          Keys("#FF9A8B", "#FF6A88", "#FF99AC"), Keys("#F83600", "#F96B1A", "#F9D423"),
          Keys("#ED4264", "#F38C8C", "#FFEDBC"), Keys("#FFB88C", "#E8917A", "#DE6262")}},
        {"Sea",
         {Keys("#00C6FF", "#0092FF", "#0072FF"), Keys("#43CEA2", "#2FA7B0", "#185A9D"),
          Keys("#2193B0", "#4AB3CC", "#6DD5ED"), Keys("#1CB5E0", "#0E5EA0", "#000851"),
          Keys("#56CCF2", "#4596E4", "#2F80ED"), Keys("#11998E", "#25C08A", "#38EF7D"),
          Keys("#0F2027", "#203A43", "#2C5364"), Keys("#89F7FE", "#73C8FE", "#66A6FF")}},
        {"Fruit",
         {Keys("#A8E063", "#7FC64A", "#56AB2F"), Keys("#F09819", "#F5B43D", "#EDDE5D"),
          Keys("#DA4453", "#A14B8E", "#89216B"), Keys("#FF512F", "#F0264D", "#DD2476"),
          Keys("#B3FFAB", "#ADF3C8", "#12FFF7"), Keys("#FFE000", "#C3E623", "#799F0C"),
          Keys("#C94B4B", "#7D3F5B", "#4B134F"), Keys("#FC466B", "#B258B8", "#3F5EFB")}},
        {"Dusk",
         {Keys("#41295A", "#2F0743", "#1D0A2E"), Keys("#8E2DE2", "#6A11CB", "#4A00E0"),
          Keys("#C33764", "#7A2A7E", "#1D2671"), Keys("#DA22FF", "#B13AF7", "#9733EE"),
          Keys("#654EA3", "#AE7ECB", "#EAAFC8"), Keys("#3A1C71", "#D76D77", "#FFAF7B"),
          Keys("#23074D", "#8A1E7F", "#CC5333"), Keys("#5F2C82", "#3A8B9C", "#49A09D")}},
        {"Spring",
         {Keys("#F6D365", "#FDB99B", "#FDA085"), Keys("#D4FC79", "#A9EE8A", "#96E6A1"),
          Keys("#FBC2EB", "#C7C1EE", "#A6C1EE"), Keys("#FFECD2", "#FDD2BE", "#FCB69F"),
          Keys("#A1C4FD", "#B2D8F8", "#C2E9FB"), Keys("#FAD0C4", "#FBD8D1", "#FFD1FF"),
          Keys("#E0C3FC", "#B7C7FB", "#8EC5FC"), Keys("#84FAB0", "#8AE4D0", "#8FD3F4")}},
    };
}

// The second field must match a name tested in MakeBasePattern, because any other name gets the
// glitter grains there, which is how GlitterBase reaches them. The kind decides which manifest
// list the palette joins.
QList<PatternPalette> PatternPalettes() {
    const QList<QColor> bright = Colours({"#E53935", "#FB8C00", "#FDD835", "#43A047", "#039BE5", "#3949AB", "#8E24AA",
                                          "#D81B60"});
    const QList<QColor> soft = Colours({"#F48FB1", "#CE93D8", "#9FA8DA", "#81D4FA", "#80CBC4", "#C5E1A5", "#FFE082",
                                        "#FFAB91"});
    return {
        {"Dots", "DotsBase", PatternKind::Pattern, bright},
        {"Stripes", "StripesBase", PatternKind::Pattern, soft},
        {"Hearts", "HeartsBase", PatternKind::Pattern, soft},
        {"Stars", "StarsBase", PatternKind::Pattern, bright},
        {"Glitter", "GlitterBase", PatternKind::Glitter,
         Colours({"#D4AF37", "#C0C0C0", "#E8A0BF", "#B76E79", "#7FDBFF", "#9B59B6", "#2ECC71", "#E74C3C"})},
    };
}

QImage MakeGradientSwatch(const std::array<QColor, 3>& keys, int edge) {
    QImage image(edge, edge, QImage::Format_ARGB32);
    // Flat before x = 10 and after x = edge - 10, and linear between the keys, so the sampled pixels are the keys.
    const double left = 10;
    const double right = edge - 10;
    // An edge of 22 or more keeps left, middle and right apart and in that order, which the
    // divisions below rely on.
    const double middle = edge / 2;
    for (int x = 0; x < edge; ++x) {
        // The middle column belongs to the second half, where t is 0, so it shows keys[1] exactly.
        // With an edge of 100, x = 30 gives t = (30 - 10) / (50 - 10) = 0.5, halfway from the
        // first key to the second.
        const QColor& a = x < middle ? keys[0] : keys[1];
        const QColor& b = x < middle ? keys[1] : keys[2];
        const double t = x < middle ? std::clamp((x - left) / (middle - left), 0.0, 1.0)
                                    : std::clamp((x - middle) / (right - middle), 0.0, 1.0);
        const QRgb c = qRgb(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                            int(std::lround(a.green() + (b.green() - a.green()) * t)),
                            int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
        for (int y = 0; y < edge; ++y) image.setPixel(x, y, c);
    }
    return RoundOff(image);
}

// Paints grey motifs on white paper. Once multiplied by a tint, the paper shows the pure tint and
// the motifs a darker shade of it. The same name and edge must give the same tile on each call,
// because the saved pattern, the swatches and the pixel search each draw it anew.
QImage MakeBasePattern(const QString& baseTextureName, int edge) {
    using namespace motifs;
    QImage tile(edge, edge, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    // The layout numbers below are written for a tile of 256 units, and u scales them to the real
    // edge.
    const double u = edge / 256.0;
    const QColor ink(150, 150, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (baseTextureName == QLatin1String("DotsBase")) {
        // Odd rows are shifted by half the pitch of 64. Four columns of 64 fill the 256 units
        // exactly, and with an even number of rows the shift keeps alternating across the seam.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                Tiled(p, edge, [&](QPointF c) { p.drawEllipse(c, 18 * u, 18 * u); },
                      QPointF((i * 64 + (j % 2) * 32 + 16) * u, (j * 64 + 16) * u));
    } else if (baseTextureName == QLatin1String("StripesBase")) {
        // Each band climbs one tile width over the tile's height, so it leaves the top at the x
        // where the band four steps further on starts at the bottom: k = -4 starts at -256 and
        // arrives at 0, where k = 0 starts. That makes the tile seamless without Tiled. Bands
        // below -4 or above 3 would lie wholly outside.
        for (int k = -4; k < 4; ++k) {
            QPolygonF band;
            const double o = k * 64 * u;
            band << QPointF(o, edge) << QPointF(o + 28 * u, edge) << QPointF(o + 28 * u + edge, 0) << QPointF(o + edge, 0);
            p.drawPolygon(band);
        }
    } else if (baseTextureName == QLatin1String("HeartsBase")) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                Tiled(p, edge, [&](QPointF c) { p.drawPath(Heart(c, 36 * u)); },
                      QPointF((i * 64 + (j % 2) * 32 + 16) * u, (j * 64 + 20) * u));
    } else if (baseTextureName == QLatin1String("StarsBase")) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                Tiled(p, edge, [&](QPointF c) { p.drawPath(Star(c, 30 * u, 13 * u, 5)); },
                      QPointF((i * 85 + (j % 2) * 42 + 20) * u, (j * 85 + 22) * u));
    } else {
        // Glitter: fine grains of varying brightness and a few four-point sparkles.
        Rng rng(0x61177E);
        // Every draw from rng shifts the ones after it, so changing the number or order of draws
        // here also moves the sparkles below.
        for (int i = 0; i < 900; ++i) {
            // The brightest grains stay below 255, which keeps them distinct from the bare paper
            // that PixelToReadColor looks for.
            const int g = rng.Int(120, 235);
            p.setBrush(QColor(g, g, g));
            const double r = rng.Uniform(1.0, 2.6) * u;
            Tiled(p, edge, [&](QPointF c) { p.drawEllipse(c, r, r); },
                  QPointF(rng.Uniform(0, edge), rng.Uniform(0, edge)));
        }
        p.setBrush(QColor(110, 110, 110));
        for (int i = 0; i < 10; ++i)
            Tiled(p, edge, [&](QPointF c) { p.drawPath(Star(c, 12 * u, 2.5 * u, 4)); },
                  QPointF(rng.Uniform(0, edge), rng.Uniform(0, edge)));
    }
    return tile;
}

QImage MakePatternSwatch(const QString& baseTextureName, const QColor& tint, int edge) {
    const QImage base = MakeBasePattern(baseTextureName).scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage swatch(edge, edge, QImage::Format_ARGB32);
    for (int y = 0; y < edge; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(base.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(swatch.scanLine(y));
        for (int x = 0; x < edge; ++x) {
            // The tile holds only greys, so red stands for all channels. White leaves the tint as
            // it is; ink of 150 turns a red of 229 into 229 * 150 / 255 = 134, rounded down.
            const int v = qRed(in[x]);
            out[x] = qRgb(tint.red() * v / 255, tint.green() * v / 255, tint.blue() * v / 255);
        }
    }
    return RoundOff(swatch);
}

// Scales the tile exactly as MakePatternSwatch does, so the position fits a swatch only if both
// get the same edge.
QPoint PixelToReadColor(const QString& baseTextureName, int edge) {
    const QImage base = MakeBasePattern(baseTextureName).scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Nearest pure-paper pixel to the centre that lies well inside the disc.
    const int c = edge / 2;
    for (int r = 0; r < c - 4; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // Visits only the border of the square at distance r, since smaller r have covered
                // the inside. Nearness is therefore counted in square rings, and within a ring the
                // topmost, then leftmost, match wins.
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                // Only untouched white passes; pixels blended by antialiasing or scaling fall
                // below 255. The margin of 4 keeps the spot away from the disc's soft rim, where
                // RoundOff lowers the alpha.
                if (qRed(base.pixel(c + dx, c + dy)) == 255 && std::hypot(dx, dy) < c - 4) return {c + dx, c + dy};
            }
    // Reached when no white pixel lies within the margin.
    return {c, c};
}

bool WritePaletteAssets(const QString& dir, QString* error) {
    const QString root = QDir(dir).filePath(QStringLiteral("Inkmoor"));
    // Numbers start at 1 and are padded to two digits, so index 0 gives 01.png and index 11 gives
    // 12.png.
    const auto swatchName = [](int i) { return QStringLiteral("%1.png").arg(i + 1, 2, 10, QLatin1Char('0')); };
    QJsonArray variations;

    QJsonArray solids;
    for (const SolidPalette& palette : SolidPalettes()) {
        QJsonArray colours;
        for (const QColor& c : palette.colours) colours.append(c.name(QColor::HexRgb).toUpper());
        solids.append(QJsonObject{{"name", palette.name}, {"colors", colours}});
    }
    variations.append(QJsonObject{{"type", "SOLID"}, {"palettes", solids}});

    QJsonArray gradients;
    for (const GradientPalette& palette : GradientPalettes()) {
        const QString folder = QStringLiteral("Gradients/") + palette.name;
        QJsonArray files;
        for (int i = 0; i < palette.swatches.size(); ++i) {
            // SavePng has already filled in error when it fails. Files saved up to then stay on
            // disk.
            if (!SavePng(MakeGradientSwatch(palette.swatches[i]), root + "/" + folder + "/" + swatchName(i), error,
                         PngCompression::Small))
                return false;
            files.append(swatchName(i));
        }
        gradients.append(QJsonObject{{"name", palette.name}, {"folder", "Inkmoor/" + folder}, {"swatches", files}});
    }
    variations.append(QJsonObject{{"type", "GRADIENT"}, {"palettes", gradients}});

    QJsonArray patterns;
    // Glitter palettes are gathered apart from the other patterns because they form a variation of
    // their own at the end.
    QJsonArray glitters;
    for (const PatternPalette& palette : PatternPalettes()) {
        const QString folder = QStringLiteral("PatternThumbs/") + palette.name;
        const QString basePath = QStringLiteral("BasePatterns/") + palette.baseTextureName + ".png";
        if (!SavePng(MakeBasePattern(palette.baseTextureName), root + "/" + basePath, error, PngCompression::Small))
            return false;
        QJsonArray files;
        for (int i = 0; i < palette.tints.size(); ++i) {
            if (!SavePng(MakePatternSwatch(palette.baseTextureName, palette.tints[i]),
                         root + "/" + folder + "/" + swatchName(i), error, PngCompression::Small))
                return false;
            files.append(swatchName(i));
        }
        // Both this call and MakePatternSwatch above use their default edge, and the two defaults
        // have to agree for the pixel to hold the tint in the saved swatches.
        const QPoint read = PixelToReadColor(palette.baseTextureName);
        const QJsonObject entry{{"name", palette.name},
                                {"folder", "Inkmoor/" + folder},
                                {"swatches", files},
                                {"baseTextureName", palette.baseTextureName},
                                {"basePattern", "Inkmoor/" + basePath},
                                {"pixelToReadColor", QJsonArray{read.x(), read.y()}}};
        (palette.kind == PatternKind::Glitter ? glitters : patterns).append(entry);
    }
    variations.append(QJsonObject{{"type", "TEXTURE"}, {"palettes", patterns}});
    // The last texture variation is the glitter one; the colouring screen gives it the glitter template.
    variations.append(QJsonObject{{"type", "TEXTURE"}, {"glitter", true}, {"palettes", glitters}});

    // Written last, after every image it lists has been saved; a failure earlier on returns
    // without touching an existing manifest.
    const QJsonObject manifest{{"version", 1}, {"variations", variations}};
    return SaveBytes(QJsonDocument(manifest).toJson(QJsonDocument::Indented), root + "/Palettes.json", error);
}

}  // namespace content
