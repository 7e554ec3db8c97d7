/*
 * Erases by stamping discs along the pointer's path, backing up each row's span just before it is
 * cleared. MoveTo spaces the stamps, Stamp works out the span per row, and Keep grows that row's
 * backup to cover it. Finish turns the backups into one undo command, after which a new stroke
 * needs a new object.
 */
#include "app/coloring/EraserStroke.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>
#include <cmath>

namespace app {

EraserStroke::EraserStroke(int layerHeight, double r) : radius(std::max(0.5, r)), rows(size_t(std::max(0, layerHeight))) {}

void EraserStroke::Keep(const QImage& layer, int row, int x0, int x1) {
  RowBackup& backup = rows[size_t(row)];
  const uint32_t* line = CanvasPixels::Row(layer, row);
  // Every pixel this stroke changed lies inside [x0, x1) of its row, and pixels are saved before
  // the first stamp reaches them, so widening the interval only ever saves untouched pixels.
  if (backup.values.empty()) {
    backup.x0 = x0;
    backup.x1 = x1;
    backup.values.assign(line + x0, line + x1);
    return;
  }
  if (x0 < backup.x0) {
    backup.values.insert(backup.values.begin(), line + x0, line + backup.x0);
    backup.x0 = x0;
  }
  if (x1 > backup.x1) {
    backup.values.insert(backup.values.end(), line + backup.x1, line + x1);
    backup.x1 = x1;
  }
}

QRect EraserStroke::Stamp(QImage& layer, QPointF center) {
  const int top = std::max(0, int(std::floor(center.y() - radius)));
  const int bottom = std::min(layer.height() - 1, int(std::ceil(center.y() + radius)));
  QRect changed;
  for (int row = top; row <= bottom; ++row) {
    const double dy = row + 0.5 - center.y();
    const double reach = radius * radius - dy * dy;
    if (reach < 0) continue;
    const double half = std::sqrt(reach);
    // A pixel counts as inside when its centre, at x + 0.5, lies within the disc. With centre x 10
    // and half 2 this gives x0 = 8 and x1 = 12, so pixels 8 to 11 are cleared.
    const int x0 = std::max(0, int(std::ceil(center.x() - half - 0.5)));
    const int x1 = std::min(layer.width(), int(std::floor(center.x() + half - 0.5)) + 1);
    if (x1 <= x0) continue;
    // The backup must come before the fill, or undo would record cleared pixels.
    Keep(layer, row, x0, x1);
    CanvasPixels::Fill(CanvasPixels::Row(layer, row) + x0, x1 - x0, CanvasPixels::Clear);
    changed |= QRect(x0, row, x1 - x0, 1);
  }
  return changed;
}

QRect EraserStroke::MoveTo(QImage& layer, QPointF point) {
  // The row count must match the layer because Keep indexes rows without a check; after Finish it
  // is zero, so further moves change nothing.
  if (layer.isNull() || layer.format() != CanvasPixels::LayerFormat || size_t(layer.height()) != rows.size()) return {};
  QRect changed;
  if (!last) {
    changed = Stamp(layer, point);
  } else {
    const QPointF delta = point - *last;
    const double length = std::hypot(delta.x(), delta.y());
    // Stamps a quarter of the radius apart overlap enough to leave a smooth edge.
    const double step = std::max(1.0, radius / 4);
    const int count = std::max(1, int(std::ceil(length / step)));
    // Starts at 1 because the previous call already stamped its end point. A move of 10 with
    // radius 8 has step 2 and gives 5 stamps, the last exactly on the new point.
    for (int i = 1; i <= count; ++i) changed |= Stamp(layer, *last + delta * (double(i) / count));
  }
  last = point;
  return changed;
}

SnapshotCommand EraserStroke::Finish() {
  SnapshotCommand command;
  for (size_t row = 0; row < rows.size(); ++row) {
    RowBackup& backup = rows[row];
    if (backup.values.empty()) continue;
    command.Record({int32_t(row), backup.x0, backup.x1}, backup.values.data());
  }
  rows.clear();
  last.reset();
  return command;
}

}  // namespace app
