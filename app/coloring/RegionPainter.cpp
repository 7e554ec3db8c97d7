#include "app/coloring/RegionPainter.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace app {

namespace {

bool Usable(const QImage& layer, const RegionIndex& index, int region) {
  return region >= 0 && region < index.RegionCount() && layer.width() == index.Width() &&
         layer.height() == index.Height() && layer.format() == CanvasPixels::LayerFormat;
}

int Modulo(int value, int divisor) {
  const int m = value % divisor;
  return m < 0 ? m + divisor : m;
}

// Calls paint(first pixel, span clipped to [left, right)) for every span of the region that meets
// the columns, and returns the rectangle of the clipped spans. `reservePixels` is the room made in
// `undo` for earlier values.
template <typename Paint>
QRect ForClippedSpans(QImage& layer, const RegionIndex& index, int region, GradientExtent extent, SnapshotCommand* undo,
                      int64_t reservePixels, Paint&& paint) {
  int top = INT32_MAX, bottom = -1, left = INT32_MAX, right = -1;
  uint32_t* base = reinterpret_cast<uint32_t*>(layer.bits());
  const qsizetype stride = layer.bytesPerLine() / 4;
  if (undo) undo->Reserve(reservePixels, index.Spans(region).size());
  for (const RegionSpan& span : index.Spans(region)) {
    const RegionSpan clipped{span.row, std::max(span.x0, extent.left), std::min(span.x1, extent.right)};
    if (clipped.Length() <= 0) continue;
    paint(base + clipped.row * stride + clipped.x0, clipped);
    top = std::min(top, clipped.row);
    bottom = std::max(bottom, clipped.row);
    left = std::min(left, clipped.x0);
    right = std::max(right, clipped.x1 - 1);
  }
  if (bottom < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QRect RegionPainter::FillSolid(QImage& layer, const RegionIndex& index, int region, uint32_t color,
                               SnapshotCommand* undo) {
  if (!Usable(layer, index, region)) return {};
  // One detach check for the whole fill rather than one per row.
  uint32_t* base = reinterpret_cast<uint32_t*>(layer.bits());
  const qsizetype stride = layer.bytesPerLine() / 4;
  // Earlier values are mostly runs of a few words; room for the spans is all that is known.
  if (undo) undo->Reserve(0, index.Spans(region).size());
  for (const RegionSpan& span : index.Spans(region)) {
    uint32_t* pixels = base + span.row * stride + span.x0;
    if (undo)
      undo->RecordFill(span, pixels, color);
    else
      CanvasPixels::Fill(pixels, span.Length(), color);
  }
  return index.Bounds(region);
}

GradientExtent RegionPainter::FindGradientExtent(const RegionIndex& index, int region, int column) {
  const int width = index.Width();
  if (region < 0 || region >= index.RegionCount() || column < 0 || column >= width) return {};
  // The walks to either side stop at the ends of the run of columns holding the touched one; a
  // column without the region stops both at once. The left walk ends on the first column
  // without the region, or on column 0.
  const std::span<const ColumnRun> runs = index.Columns(region);
  const auto run = std::upper_bound(runs.begin(), runs.end(), column,
                                    [](int x, const ColumnRun& r) { return x < r.x1; });
  int left = column;
  int right = column;
  if (run != runs.end() && run->x0 <= column) {
    left = std::max(0, run->x0 - 1);
    right = run->x1;
  }
  if (left > 1) left -= 2;
  if (right < width - 2) right += 2;
  return {left, right};
}

QRect RegionPainter::FillGradient(QImage& layer, const RegionIndex& index, int region, GradientExtent extent,
                                  const ColorGradient& gradient, SnapshotCommand* undo) {
  if (!Usable(layer, index, region) || extent.IsEmpty()) return {};
  extent.left = std::max(0, extent.left);
  extent.right = std::min(index.Width(), extent.right);
  if (extent.IsEmpty()) return {};
  // One colour per column, so painting a row is a copy from this strip.
  const std::vector<uint32_t> strip = gradient.Sample(extent.right - extent.left);
  const uint32_t* colours = strip.data();
  // Earlier values are kept against a strip of the columns' earlier values: over a gradient or a
  // flat colour a span costs two words, so room for those is all that is made.
  if (undo) undo->BeginColumns(extent.left, extent.right);
  return ForClippedSpans(layer, index, region, extent, undo, 0, [&](uint32_t* pixels, const RegionSpan& s) {
    const uint32_t* from = colours + (s.x0 - extent.left);
    if (undo)
      undo->RecordCopy(s, pixels, from);
    else
      std::memcpy(pixels, from, size_t(s.Length()) * sizeof(uint32_t));  // wider stores than CanvasPixels::Copy
  });
}

QRect RegionPainter::FillColumns(QImage& layer, const RegionIndex& index, int region, GradientExtent extent,
                                 uint32_t color, SnapshotCommand* undo) {
  if (!Usable(layer, index, region) || extent.IsEmpty()) return {};
  return ForClippedSpans(layer, index, region, extent, undo, 0, [&](uint32_t* pixels, const RegionSpan& s) {
    if (undo)
      undo->RecordFill(s, pixels, color);
    else
      CanvasPixels::Fill(pixels, s.Length(), color);
  });
}

QRect RegionPainter::FillTexture(QImage& layer, const RegionIndex& index, int region, const QImage& tileImage,
                                 QPoint origin, SnapshotCommand* undo) {
  if (!Usable(layer, index, region) || tileImage.isNull()) return {};
  const QImage tile = CanvasPixels::ToLayerFormat(tileImage);
  if (undo) undo->Reserve(index.PixelCount(region), index.Spans(region).size());
  const int tw = tile.width();
  const int th = tile.height();
  for (const RegionSpan& span : index.Spans(region)) {
    if (undo) undo->Record(layer, span);
    uint32_t* out = CanvasPixels::Row(layer, span.row) + span.x0;
    const uint32_t* tileRow = CanvasPixels::Row(tile, Modulo(span.row - origin.y(), th));
    int tx = Modulo(span.x0 - origin.x(), tw);
    int remaining = span.Length();
    while (remaining > 0) {
      const int n = std::min(remaining, tw - tx);
      std::memcpy(out, tileRow + tx, size_t(n) * sizeof(uint32_t));
      out += n;
      remaining -= n;
      tx = 0;
    }
  }
  return index.Bounds(region);
}

}  // namespace app
