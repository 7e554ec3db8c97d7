#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

#include "content/RegionMap.h"

// Photos made into colouring pages: the photo's main shapes as closed areas a finger can tap, outlined by smooth
// dark lines on white paper, ready for a region map like any line art.
namespace content {

// What tells a photo from line art, measured on the working copy.
struct PictureTone {
    // Pixels nearly grey and nearly as light as the lightest pixel nearby: the paper of a drawing. Uneven light on a
    // phone photo of a page moves the paper nearby, not this share.
    double paperShare = 0;
    // Pixels farther from any paper than half the width of a drawn stroke: filled, shaded or photographed matter.
    double solidShare = 0;
};

struct PhotoLineArtOptions {
    // The photo is segmented with its long side at this many pixels: enough for the shapes a finger can colour,
    // few enough for the filters to take tens of milliseconds.
    int workingEdge = 480;
    // The long side of the drawing.
    int outputEdge = kCanvasEdge;
    // Areas smaller than a square of this edge, on a canvas shown this wide, are merged into a neighbour.
    int fingerEdge = 48;
    int shownWidth = 540;
    // More areas than this are more than anyone colours; the most alike neighbours are merged until it holds.
    int maxAreas = 160;
};

class PhotoLineArt {
 public:
    // Takes a small working copy of the picture (composited over white); the picture itself is not kept.
    explicit PhotoLineArt(const QImage& picture, const PhotoLineArtOptions& options = {});

    const PictureTone& Tone() const { return tone; }
    // A photo has little paper, or much that no stroke explains: line art on paper, however lit, scanned or
    // compressed, has most of its pixels at the paper's level and its ink in thin strokes next to it.
    bool IsPhoto() const;

    // The drawing, long side options.outputEdge, white paper with dark antialiased lines (Format_RGB32); the number
    // of shapes drawn goes to *areas when given.
    QImage Draw(int* areas = nullptr) const;
    // The region map of the drawing fitted into the canvas merges areas smaller than this (a quarter of a
    // fingertip's square): pockets left where two lines run close, not shapes (RegionMapOptions::speckSize).
    int PocketSize() const;

 private:
    PhotoLineArtOptions options;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;  // the working copy, 3 bytes a pixel
    PictureTone tone;
};

}  // namespace content
