#pragma once

#include "app/coloring/ColorGradient.h"
#include "app/coloring/RegionIndex.h"
#include "app/coloring/SnapshotCommand.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace app {

// The columns a gradient fill spreads over: [left, right). Empty when right <= left.
struct GradientExtent {
  int left = 0;
  int right = 0;
  bool IsEmpty() const { return right <= left; }
};

// Paints one region of the colour layer, touching exactly the region's spans. Every fill keeps
// the earlier values of the pixels it paints in `undo` (when given) and returns the rectangle of
// the layer that changed. The layer must be in the layer format and of the index's size.
class RegionPainter {
 public:
  static QRect FillSolid(QImage& layer, const RegionIndex& index, int region, uint32_t color, SnapshotCommand* undo);

  // The horizontal extent of a region around `column`: moving right from the touched column, a
  // column belongs while the region occurs in it; likewise to the left. The left bound is the
  // first column without the region (or column 0), the right bound the first column without it
  // (or the width, so a region touching the right edge is filled to its last column). Then the
  // left bound moves 2 further left when it is greater than 1 and the right bound 2 further right
  // when it is less than the width minus 2, so a fill reaches past the region's outermost column.
  static GradientExtent FindGradientExtent(const RegionIndex& index, int region, int column);

  // The region's pixels within the extent's columns, each column in the gradient evaluated at
  // (column - left) / (right - left).
  static QRect FillGradient(QImage& layer, const RegionIndex& index, int region, GradientExtent extent,
                            const ColorGradient& gradient, SnapshotCommand* undo);
  // The region's pixels within the extent's columns in one colour (a gradient fill asked to
  // paint white).
  static QRect FillColumns(QImage& layer, const RegionIndex& index, int region, GradientExtent extent, uint32_t color,
                           SnapshotCommand* undo);

  // The region's pixels from `tile` repeated across the layer so that its top-left pixel lies at
  // `origin` (layer pixel coordinates, rows from the top).
  static QRect FillTexture(QImage& layer, const RegionIndex& index, int region, const QImage& tile, QPoint origin,
                           SnapshotCommand* undo);
};

}  // namespace app
