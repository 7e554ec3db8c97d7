#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Region maps: every closed area of a line art gets one flat colour of its own, and the line pixels are shared out
// to the nearest area so that a fill masked by one colour reaches under the lines and leaves no halo.
namespace content {

// The drawing canvas is this many pixels on each side; line art of any other size is fitted into it.
inline constexpr int kCanvasEdge = 2048;
// Areas with fewer visible (non-line) pixels than this are specks: too small to tap, usually noise or the gap where
// two strokes nearly touch. They are merged into their largest neighbour.
inline constexpr int kSpeckSize = 40;

struct RegionMapOptions {
    // Edge of the square the input is fitted into (aspect kept, centred, white padding); 0 keeps the input's size.
    int canvasEdge = kCanvasEdge;
    int speckSize = kSpeckSize;
};

struct RegionMap {
    QImage image;     // Format_RGB32, every pixel opaque, one colour per area
    int regionCount = 0;
    int lineThreshold = 0;  // the ink level at and above which a pixel counted as line
    int faintThreshold = 0; // the rise of ink above the paper nearby at and above which a pixel counted as line
};

// The colour of region map pixels that belong to no area: the padding around a picture that is not square. It is
// the paper's white, which no area's colour is (see RegionColour), so nothing fills it.
inline constexpr QRgb kNoArea = 0xFFFFFFFFu;

// Composites the image over white and fits it into an edge x edge square (aspect kept, centred, white padding). In a
// region map the padding belongs to no area (kNoArea): the picture's edge closes areas as a line would.
QImage FitToCanvas(const QImage& image, int edge);

// How strongly a pixel reads as line, 0 (white paper) to 255 (solid ink), after compositing over white; any colour
// far from white counts, so grey, coloured and light lines are all recognised.
int InkOf(QRgb compositedOverWhite);

// The colour of area index (0-based, in scan order of each area's first pixel) when the map holds count areas.
// Colours are unique, opaque and never pure white or black; up to 262144 areas they differ by at least 4 levels in
// some channel, so a slightly lossy comparison still tells neighbours apart.
QRgb RegionColour(int index, int count);

std::optional<RegionMap> BuildRegionMap(const QImage& lineArt, QString* error, const RegionMapOptions& options = {});

// Reads any image file Qt can decode (the bytes decide, not the file name), builds its map and writes it as PNG.
std::optional<RegionMap> BuildRegionMapFile(const QString& inPath, const QString& outPath, QString* error,
                                            const RegionMapOptions& options = {});

}  // namespace content
