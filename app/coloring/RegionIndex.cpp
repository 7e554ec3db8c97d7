/*
 * Turns an array of colour words into per-region lists of horizontal spans. FromImage converts the
 * image and hands tightly packed rows to Build, which makes every table. Build first cuts the rows
 * into one-colour runs and numbers colours as they turn up, then groups the runs by region, and
 * last derives the column runs from the grouped spans and their boxes. The tables share the region
 * number as their index, so they must be built together.
 */
#include "app/coloring/RegionIndex.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>

namespace app {

namespace {

struct Run {
  int32_t region;
  RegionSpan span;
};

}  // namespace

RegionIndex RegionIndex::Build(std::span<const uint32_t> pixels, int width, int height, RowOrder order) {
  RegionIndex index;
  // Too few pixels or a non-positive size gives an empty index of size 0 × 0; surplus pixels are
  // ignored.
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return index;
  index.width = width;
  index.height = height;

  std::vector<Run> runs;
  runs.reserve(size_t(height) * 8);
  // Neighbouring runs usually repeat a handful of colours, so a one-entry cache spares most
  // hash look-ups.
  uint32_t lastColor = 0;
  int lastRegion = -1;
  for (int row = 0; row < height; ++row) {
    // Spans count rows from the top in either order: with height 4 and BottomUp, row 0 reads
    // source row 3.
    const int sourceRow = order == RowOrder::TopDown ? row : height - 1 - row;
    const uint32_t* line = pixels.data() + size_t(sourceRow) * size_t(width);
    int x = 0;
    while (x < width) {
      const uint32_t color = line[x];
      const int length = CanvasPixels::RunLength(line + x, width - x, color);
      int region;
      if (lastRegion >= 0 && color == lastColor) {
        region = lastRegion;
      } else {
        // A new colour gets the next free number, so regions are numbered by first appearance,
        // scanning from the top left.
        auto [it, added] = index.byColor.try_emplace(color, int(index.colors.size()));
        if (added) index.colors.push_back(color);
        region = it->second;
        lastColor = color;
        lastRegion = region;
      }
      runs.push_back({region, {row, x, x + length}});
      x += length;
    }
  }

  // Counting sort by region keeps each region's spans in scan order and contiguous.
  const size_t regionCount = index.colors.size();
  index.offsets.assign(regionCount + 1, 0);
  for (const Run& run : runs) ++index.offsets[size_t(run.region) + 1];
  // Counts become start positions: regions with 3, 1 and 2 runs give offsets 0, 3, 4, 6, the last
  // being the total.
  for (size_t r = 0; r < regionCount; ++r) index.offsets[r + 1] += index.offsets[r];
  std::vector<uint32_t> cursor(index.offsets.begin(), index.offsets.end() - 1);
  index.spans.resize(runs.size());
  struct Box {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  };
  std::vector<Box> boxes(regionCount);
  index.pixelCounts.assign(regionCount, 0);
  for (const Run& run : runs) {
    const size_t r = size_t(run.region);
    index.spans[cursor[r]++] = run.span;
    Box& box = boxes[r];
    box.left = std::min(box.left, run.span.x0);
    // x1 is exclusive, but a QRect made from two corner points includes both, hence the last
    // column.
    box.right = std::max(box.right, run.span.x1 - 1);
    box.top = std::min(box.top, run.span.row);
    box.bottom = std::max(box.bottom, run.span.row);
    index.pixelCounts[r] += run.span.Length();
  }
  index.bounds.reserve(regionCount);
  for (const Box& box : boxes) index.bounds.push_back(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)));

  // Each region's columns from a difference array over its bounding columns, one array for all
  // regions: a region's pass puts its entries back to zero as it reads them.
  std::vector<int32_t> cover(size_t(width) + 1, 0);
  index.columnOffsets.reserve(regionCount + 1);
  index.columnOffsets.push_back(0);
  for (size_t r = 0; r < regionCount; ++r) {
    for (uint32_t s = index.offsets[r]; s < index.offsets[r + 1]; ++s) {
      ++cover[size_t(index.spans[s].x0)];
      --cover[size_t(index.spans[s].x1)];
    }
    int32_t running = 0;
    int32_t start = -1;
    // Goes one past the last column, where the -1 of the rightmost spans lies: this closes the
    // last run and leaves cover all zero. Spans [2, 5) and [5, 7) on different rows cancel out at
    // 5 and give one run [2, 7).
    for (int x = boxes[r].left; x <= boxes[r].right + 1; ++x) {
      running += cover[size_t(x)];
      cover[size_t(x)] = 0;
      if (running > 0 && start < 0) {
        start = x;
      } else if (running == 0 && start >= 0) {
        index.columnRuns.push_back({start, x});
        start = -1;
      }
    }
    index.columnOffsets.push_back(uint32_t(index.columnRuns.size()));
  }
  return index;
}

RegionIndex RegionIndex::FromImage(const QImage& regionMap) {
  const QImage image = CanvasPixels::ToLayerFormat(regionMap);
  if (image.isNull()) return {};
  if (image.bytesPerLine() == image.width() * 4) {
    return Build({reinterpret_cast<const uint32_t*>(image.constBits()), size_t(image.width()) * size_t(image.height())},
                 image.width(), image.height(), RowOrder::TopDown);
  }
  // These rows carry padding, which Build would read as pixels because it steps by width, so they
  // are first copied together.
  std::vector<uint32_t> packed(size_t(image.width()) * size_t(image.height()));
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(CanvasPixels::Row(image, y), image.width(), packed.begin() + ptrdiff_t(y) * image.width());
  return Build(packed, image.width(), image.height(), RowOrder::TopDown);
}

int RegionIndex::Find(uint32_t color) const {
  const auto it = byColor.find(color);
  return it == byColor.end() ? -1 : it->second;
}

size_t RegionIndex::MemoryBytes() const {
  return spans.capacity() * sizeof(RegionSpan) + offsets.capacity() * sizeof(uint32_t) +
         colors.capacity() * sizeof(uint32_t) + bounds.capacity() * sizeof(QRect) +
         columnRuns.capacity() * sizeof(ColumnRun) + columnOffsets.capacity() * sizeof(uint32_t) +
         pixelCounts.capacity() * sizeof(int64_t) + byColor.size() * (sizeof(void*) * 2 + 8);
}

}  // namespace app
