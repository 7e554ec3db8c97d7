#pragma once

#include "app/coloring/RegionIndex.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

namespace plumvale {

// One step of the undo history: the pixels a fill or stroke changed, as spans of the colour
// layer and their values before the change. Undo and redo both exchange the stored values with
// the layer's, so a command holds one copy of its pixels, never a copy of the canvas. Values are
// kept as runs, which shrinks the usual case (a region that was one flat colour) to a few words.
class SnapshotCommand {
 public:
  // Keeps the current values of `span` in `layer`; call it before painting the span. The spans
  // of one command must not overlap.
  void Record(const QImage& layer, const RegionSpan& span);
  // Keeps `values` (span.Length() words) as the earlier values of `span`.
  void Record(const RegionSpan& span, const uint32_t* values);

  // Puts the stored values into the layer and keeps the layer's in their place. Returns the
  // rectangle that changed.
  QRect Swap(QImage& layer);

  bool IsEmpty() const { return spans.empty(); }
  QRect Bounds() const { return bounds; }
  int64_t PixelCount() const { return pixelCount; }
  size_t MemoryBytes() const;
  // Drops spare capacity and stores the values raw when runs would take more room.
  void Seal();

 private:
  void Append(const uint32_t* values, int count);

  std::vector<RegionSpan> spans;
  // Either (value, count) pairs or, when `raw`, one word per pixel.
  std::vector<uint32_t> data;
  bool raw = false;
  QRect bounds;
  int64_t pixelCount = 0;
};

}  // namespace plumvale
