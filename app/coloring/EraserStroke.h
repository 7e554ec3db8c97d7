#pragma once

#include "app/coloring/SnapshotCommand.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <optional>
#include <vector>

namespace app {

// One eraser stroke: round stamps along the finger's path that return the colour layer to
// transparent white. The stroke keeps, per row, the earlier values of every pixel it may have
// touched, so that when it ends it becomes one undo command holding only those pixels.
class EraserStroke {
 public:
  EraserStroke(int layerHeight, double radius);

  // Stamps at `point` (layer pixel coordinates, rows from the top), and along the straight line
  // from the previous point so a fast swipe leaves no gaps. Returns the rectangle that changed.
  QRect MoveTo(QImage& layer, QPointF point);

  double Radius() const { return radius; }
  // The undo command of the whole stroke; the stroke is spent afterwards.
  SnapshotCommand Finish();

 private:
  struct RowBackup {
    int x0 = 0;
    int x1 = 0;
    std::vector<uint32_t> values;
  };

  QRect Stamp(QImage& layer, QPointF center);
  void Keep(const QImage& layer, int row, int x0, int x1);

  double radius;
  std::vector<RowBackup> rows;
  std::optional<QPointF> last;
};

}  // namespace app
