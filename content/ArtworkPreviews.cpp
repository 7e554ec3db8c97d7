/*
 * Derives smaller pictures, a line layer and a coloured version from line art, region maps and
 * finished artworks. The functions share no state and return new images, leaving their inputs
 * untouched. MakeThumbnail picks between an exact block average and Qt's general scaling, while
 * MakeArtworkPreviews chains its scalings through the large preview. ColourIt looks up one colour
 * per region and darkens it by the ink, so equal inputs and seed give an equal picture.
 */
#include "content/ArtworkPreviews.h"

#include "content/ImageFiles.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace content {

namespace {

// Never enlarges: with an edge of 800, a 1600 x 1200 picture becomes 800 x 600 and a 300 x 200 one
// keeps its size.
QImage ScaledToEdge(const QImage& image, int edge) {
    if (image.isNull()) return {};
    const int longer = std::max(image.width(), image.height());
    if (longer <= edge) return image.convertToFormat(QImage::Format_RGB32);
    return image.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// The 64-bit finaliser of MurmurHash3. Its shifts bring high bits down, so the 32 bits kept depend
// on the whole input and similar region colours scatter over the palette.
quint32 Mix(quint64 x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return quint32(x);
}

}  // namespace

namespace {

// The average of each factor x factor block of a grey picture: what a smooth scale does when shrinking by a whole
// factor, without Qt's conversion of the whole picture to colour first.
QImage ShrinkGrey(const QImage& grey, int factor) {
    // The input must be Grayscale8, since the loops read one byte per pixel, and the factor at
    // least 1. Remainder rows and columns would be dropped, but the caller passes only exact
    // multiples.
    const int w = grey.width() / factor;
    const int h = grey.height() / factor;
    QImage out(w, h, QImage::Format_RGB32);
    std::vector<int> sums(std::size_t(w), 0);
    const int area = factor * factor;
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int k = 0; k < factor; ++k) {
            const uchar* in = grey.constScanLine(y * factor + k);
            for (int x = 0; x < w; ++x)
                for (int j = 0; j < factor; ++j) sums[std::size_t(x)] += in[x * factor + j];
        }
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Adding half the area rounds to nearest: for a factor of 2, a sum of 1018 gives 255
            // where plain division gives 254.
            const int v = (sums[std::size_t(x)] + area / 2) / area;
            line[x] = qRgb(v, v, v);
        }
    }
    return out;
}

}  // namespace

QImage MakeThumbnail(const QImage& lineArt, int edge) {
    // The edge must be positive. A 2048 square with an edge of 512 takes this path with factor 4;
    // a 2000 square leaves a remainder and is scaled by Qt below.
    if (lineArt.format() == QImage::Format_Grayscale8 && lineArt.width() == lineArt.height() &&
        lineArt.width() >= edge && lineArt.width() % edge == 0)
        return ShrinkGrey(lineArt, lineArt.width() / edge);
    QImage thumb(edge, edge, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    if (lineArt.isNull()) return thumb;
    const QImage scaled = ToRgb32(lineArt.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPainter painter(&thumb);
    // Centres the picture on white: 1000 x 500 art at an edge of 256 becomes 256 x 128 and starts
    // at y = 64.
    painter.drawImage((edge - scaled.width()) / 2, (edge - scaled.height()) / 2, scaled);
    return thumb;
}

QImage MakeLineOverlay(const QImage& lineArt) {
    const QImage grey = lineArt.convertToFormat(QImage::Format_Grayscale8);
    QImage overlay(grey.size(), QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        // Darkness becomes opacity: white paper (255) turns fully transparent, black fully opaque,
        // and a grey of 100 gets alpha 155, which keeps the smooth edges of lines.
        for (int x = 0; x < grey.width(); ++x) out[x] = qRgba(0, 0, 0, 255 - in[x]);
    }
    return overlay;
}

std::optional<QImage> ColourIt(const QImage& lineArt, const QImage& regionMap, const QList<QColor>& palette,
                               quint64 seed, QString* error) {
    if (regionMap.isNull()) {
        if (error) *error = QStringLiteral("The region map is empty");
        return std::nullopt;
    }
    if (palette.isEmpty()) {
        if (error) *error = QStringLiteral("The palette has no colours");
        return std::nullopt;
    }
    const QImage map = regionMap.convertToFormat(QImage::Format_RGB32);
    // The ink is resized to the map and not the other way round, because smoothing the map would
    // blend neighbouring colours into ones that belong to no region.
    QImage ink = lineArt.isNull() ? QImage() : lineArt.convertToFormat(QImage::Format_Grayscale8);
    if (!ink.isNull() && ink.size() != map.size())
        ink = ink.scaled(map.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The area at the top-left corner is the paper around the picture; a pale tint of the first colour keeps the
    // subject in front.
    const QRgb background = map.pixel(0, 0);
    const QColor first = palette.first();
    // Keeps a fifth of each channel's distance from white, so a red of 55 becomes 255 - 200 / 5 =
    // 215.
    const QRgb paper = qRgb(255 - (255 - first.red()) / 5, 255 - (255 - first.green()) / 5, 255 - (255 - first.blue()) / 5);

    QImage out(map.size(), QImage::Format_RGB32);
    QHash<QRgb, QRgb> chosen;
    QRgb lastRegion = 0;
    QRgb lastColour = paper;
    bool haveLast = false;
    for (int y = 0; y < map.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(map.constScanLine(y));
        const uchar* line = ink.isNull() ? nullptr : ink.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < map.width(); ++x) {
            const QRgb region = in[x] | 0xFF000000u;
            // Runs of one region are long, so remembering the last lookup skips nearly all hash probes.
            if (!haveLast || region != lastRegion) {
                auto it = chosen.find(region);
                if (it == chosen.end()) {
                    // Any area with the corner's map colour becomes paper, even if it does not
                    // touch the corner. Other regions get an index below the palette's size, and
                    // two of them may share a colour.
                    const QRgb colour = region == (background | 0xFF000000u)
                                            ? paper
                                            : palette[int(Mix(quint64(region) ^ (seed * 0x9E3779B97F4A7C15ull)) %
                                                          quint32(palette.size()))]
                                                  .rgb();
                    it = chosen.insert(region, colour);
                }
                lastRegion = region;
                lastColour = it.value();
                haveLast = true;
            }
            if (line) {
                const int l = line[x];
                // Multiplies colour by ink: 255 leaves the colour as it is, 0 gives black, and a
                // channel of 200 under ink 128 becomes 100.
                row[x] = qRgb(qRed(lastColour) * l / 255, qGreen(lastColour) * l / 255, qBlue(lastColour) * l / 255);
            } else {
                row[x] = lastColour;
            }
        }
    }
    return out;
}

ArtworkPreviews MakeArtworkPreviews(const QImage& artwork) {
    ArtworkPreviews previews;
    // Must come first, as the other two are scaled from it. A null artwork gives three null
    // previews.
    previews.large = ScaledToEdge(artwork, kLargePreviewEdge);
    // Scaling down from the large one is faster and looks the same at these ratios.
    previews.fallback = ScaledToEdge(previews.large, kFallbackPreviewEdge);
    previews.small = ScaledToEdge(previews.large, kSmallPreviewEdge);
    return previews;
}

}  // namespace content
