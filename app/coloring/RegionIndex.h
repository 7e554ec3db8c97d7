#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace app {

// One horizontal run of a region: image row `row` (top-down, as QImage counts rows), columns
// [x0, x1).
struct RegionSpan {
  int32_t row;
  int32_t x0;
  int32_t x1;
  int32_t Length() const { return x1 - x0; }
};

// A stretch of columns [x0, x1).
struct ColumnRun {
  int32_t x0;
  int32_t x1;
};

// Every region of a page's region map as a list of pixel spans, built once when the page opens,
// so that painting a region touches exactly its own pixels instead of scanning the canvas.
// A region is every pixel of one exact colour, wherever it lies: two unconnected areas of the
// same colour are one region, as the region mask has always treated them.
class RegionIndex {
 public:
  // How the rows of a pixel array are ordered. The region colours handed to the canvas run
  // from the bottom row up; QImage rows run from the top down.
  enum class RowOrder { TopDown, BottomUp };

  RegionIndex() = default;

  // `pixels` holds width × height words in the layer packing (CanvasPixels).
  static RegionIndex Build(std::span<const uint32_t> pixels, int width, int height, RowOrder order);
  static RegionIndex FromImage(const QImage& regionMap);

  int Width() const { return width; }
  int Height() const { return height; }
  bool IsEmpty() const { return colors.empty(); }
  int RegionCount() const { return int(colors.size()); }

  // The region of exactly this colour, or -1.
  int Find(uint32_t color) const;

  uint32_t Color(int region) const { return colors[size_t(region)]; }
  // The region's spans, row by row from the top, left to right within a row.
  std::span<const RegionSpan> Spans(int region) const {
    return {spans.data() + offsets[size_t(region)], spans.data() + offsets[size_t(region) + 1]};
  }
  // The columns in which the region occurs, as the fewest runs, left to right, with a column
  // between each two. Kept from the build so a gradient fill finds its extent without a pass
  // over the region's spans.
  std::span<const ColumnRun> Columns(int region) const {
    return {columnRuns.data() + columnOffsets[size_t(region)], columnRuns.data() + columnOffsets[size_t(region) + 1]};
  }
  QRect Bounds(int region) const { return bounds[size_t(region)]; }
  int64_t PixelCount(int region) const { return pixelCounts[size_t(region)]; }

  // Bytes held by the index, for the memory budget of an open page.
  size_t MemoryBytes() const;

 private:
  int width = 0;
  int height = 0;
  std::vector<RegionSpan> spans;
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> colors;
  std::vector<QRect> bounds;
  std::vector<ColumnRun> columnRuns;
  std::vector<uint32_t> columnOffsets;
  std::vector<int64_t> pixelCounts;
  std::unordered_map<uint32_t, int> byColor;
};

}  // namespace app
