#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// Pictures derived from a line art and its region map: catalogue thumbnails, the overlay the canvas draws above the
// colour layer, a machine-coloured artwork ("colour it") and the preview sizes that gallery and challenge records
// point at.
namespace content {

inline constexpr int kThumbnailEdge = 512;
inline constexpr int kSmallPreviewEdge = 512;     // `preview_sd`
inline constexpr int kLargePreviewEdge = 1024;    // `preview_hd`
inline constexpr int kFallbackPreviewEdge = 768;  // `preview`, used when one of the others is missing

// The line art scaled to edge x edge on white (Format_RGB32), for the catalogue's `preview` address.
QImage MakeThumbnail(const QImage& lineArt, int edge = kThumbnailEdge);

// Black ink whose alpha is the line's darkness, for drawing the line art above a colour layer without hiding it.
QImage MakeLineOverlay(const QImage& lineArt);

// Fills every region of the map with a colour of the palette (chosen per region from the seed, the same every
// run), the background area in a pale tint, and multiplies the line art on top. The line art is scaled to the
// map's size when they differ. Fails on an empty map or palette.
std::optional<QImage> ColourIt(const QImage& lineArt, const QImage& regionMap, const QList<QColor>& palette,
                               quint64 seed, QString* error);

struct ArtworkPreviews {
    QImage small;     // kSmallPreviewEdge on its longer side
    QImage large;     // kLargePreviewEdge on its longer side
    QImage fallback;  // kFallbackPreviewEdge on its longer side
};
// Scales a finished artwork to the three preview sizes (aspect kept, never enlarged beyond the artwork itself).
ArtworkPreviews MakeArtworkPreviews(const QImage& artwork);

}  // namespace content
