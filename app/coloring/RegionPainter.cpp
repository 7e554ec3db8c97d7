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
  // Whether the region occurs in a column, from its spans: a difference array over the
  // region's bounding columns makes this proportional to its spans and its width, never to the
  // canvas's area. Columns outside the bounds cannot hold the region.
  const QRect bounds = index.Bounds(region);
  const int first = bounds.left();
  std::vector<int32_t> cover(size_t(bounds.width()) + 1, 0);
  for (const RegionSpan& span : index.Spans(region)) {
    ++cover[size_t(span.x0 - first)];
    --cover[size_t(span.x1 - first)];
  }
  int32_t running = 0;
  for (size_t i = 0; i + 1 < cover.size(); ++i) {
    running += cover[i];
    cover[i] = running;
  }
  auto holds = [&](int x) { return x >= first && x <= bounds.right() && cover[size_t(x - first)] > 0; };
  int right = column;
  while (right < width && holds(right)) ++right;
  int left = column;
  while (left > 0 && holds(left)) --left;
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
  const uint32_t* origin = strip.data() - extent.left;
  // A gradient paints over varied values as often as over flat ones: room for all of them.
  return ForClippedSpans(layer, index, region, extent, undo, index.PixelCount(region),
                         [&](uint32_t* pixels, const RegionSpan& s) {
    if (undo)
      undo->RecordCopy(s, pixels, origin + s.x0);
    else
      CanvasPixels::Copy(pixels, origin + s.x0, s.Length());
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
