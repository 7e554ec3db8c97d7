/*
 * Exercises the path a fill takes from a map image to a painted layer: the map is turned into a
 * RegionIndex of row spans grouped by colour, and RegionPainter writes only through those spans.
 * Small maps drawn as rows of letters give results that can be worked out by hand, while random
 * maps are compared with a plain pixel scan. Gradient fills need one step more, since the extent
 * has to be found from a touched column before the fill can run. The eraser works on the layer
 * without an index, and the command it leaves behind must restore the layer exactly.
 */
#include "CanvasFixtures.h"

#include "app/coloring/EraserStroke.h"
#include "app/coloring/RegionPainter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace app;
using namespace app::testing;

namespace {

// Counting visits per pixel catches both gaps and overlaps: a pixel missed by the spans leaves 0
// in its cell, one claimed twice leaves 2. Spans are half-open, so x1 is the first column after
// the run.
TEST(RegionIndexTest, SpansCoverEveryPixelOfItsColourExactlyOnce) {
  const QImage map = RandomMap(97, 61, 7);
  const RegionIndex index = RegionIndex::FromImage(map);
  ASSERT_EQ(index.Width(), 97);
  std::vector<int> seen(size_t(97 * 61), 0);
  for (int r = 0; r < index.RegionCount(); ++r) {
    int64_t pixels = 0;
    for (const RegionSpan& s : index.Spans(r)) {
      for (int x = s.x0; x < s.x1; ++x) {
        EXPECT_EQ(CanvasPixels::Row(map, s.row)[x], index.Color(r));
        ++seen[size_t(s.row * 97 + x)];
        EXPECT_TRUE(index.Bounds(r).contains(x, s.row));
      }
      pixels += s.Length();
    }
    EXPECT_EQ(pixels, index.PixelCount(r));
  }
  // Stops at the first bad cell, as a faulty index could otherwise report up to 5917 failures.
  for (int v : seen) ASSERT_EQ(v, 1);
}

TEST(RegionIndexTest, BottomUpColoursAreRowsFromTheBottom) {
  // Two rows: the first entries of the array are the bottom row.
  const std::vector<uint32_t> colours = {Red, Red, Green, Blue, Blue, Blue};
  // Entries 0 to 2 form the bottom row, which is row 1 in a QImage, so Green at entry 2 becomes
  // row 1, column 2. Read from the top down it would land in row 0.
  const RegionIndex index = RegionIndex::Build(colours, 3, 2, RegionIndex::RowOrder::BottomUp);
  const int green = index.Find(Green);
  ASSERT_GE(green, 0);
  ASSERT_EQ(index.Spans(green).size(), 1u);
  EXPECT_EQ(index.Spans(green)[0].row, 1);  // image row 1 is the bottom row
  EXPECT_EQ(index.Spans(green)[0].x0, 2);
  EXPECT_EQ(index.Find(Black), -1);
}

TEST(RegionIndexTest, MalformedInputGivesAnEmptyIndex) {
  // A 3 by 2 map needs six colours. Two must give an empty index, not one built from reads past
  // the end of the vector.
  const std::vector<uint32_t> tooShort = {Red, Red};
  EXPECT_TRUE(RegionIndex::Build(tooShort, 3, 2, RegionIndex::RowOrder::TopDown).IsEmpty());
  EXPECT_TRUE(RegionIndex::FromImage(QImage()).IsEmpty());
}

TEST(RegionPainterTest, SolidFillPaintsExactlyTheColourEvenInDistantAreas) {
  const QImage map = MapFromRows({
      "aaa#bbb",
      "aaa#bbb",
      "####bbb",
      "ccc#aaa",  // a second, unconnected area of colour a
  });
  // A region is a colour, not a connected area, so both patches of 'a' share one index and a
  // single fill has to reach the two of them. The returned rectangle must span both as well.
  const RegionIndex index = RegionIndex::FromImage(map);
  QImage layer = CanvasPixels::NewLayer(7, 4);
  const int a = index.Find(MapColor('a'));
  const QRect changed = RegionPainter::FillSolid(layer, index, a, Red, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool inA = CanvasPixels::Row(map, y)[x] == MapColor('a');
      EXPECT_EQ(CanvasPixels::Row(layer, y)[x], inA ? Red : CanvasPixels::Clear) << x << "," << y;
      if (inA) {
        EXPECT_TRUE(changed.contains(x, y));
      }
    }
}

TEST(RegionPainterTest, SolidFillMatchesAMaskedScanOnARandomMap) {
  const QImage map = RandomMap(128, 128, 3);
  const RegionIndex index = RegionIndex::FromImage(map);
  // Each region tested gets a new layer, so a pixel painted outside one region cannot be hidden by
  // the fill of another. The expected layer comes from the map alone and does not depend on the
  // spans.
  for (int r = 0; r < index.RegionCount(); r += 3) {
    QImage layer = CanvasPixels::NewLayer(128, 128);
    QImage expected = layer.copy();
    RegionPainter::FillSolid(layer, index, r, Blue, nullptr);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x)
        if (CanvasPixels::Row(map, y)[x] == index.Color(r)) CanvasPixels::Row(expected, y)[x] = Blue;
    ASSERT_TRUE(SameLayer(layer, expected)) << "region " << r;
  }
}

// One search for a gradient's extent: the map as rows of letters, the touched column, and the
// half-open column range that should result.
struct ExtentCase {
  const char* name;
  std::vector<const char*> rows;
  int column;
  GradientExtent expected;
};

TEST(RegionPainterTest, GradientExtentFollowsTheColumnsThatHoldTheRegion) {
  // Take the "interior" case, 8 columns wide with 'a' in columns 3 and 4. From column 4 the walks
  // stop at 2 and 5, the first columns without 'a', and moving each 2 outwards gives 0 and 7. In
  // "right edge" the right walk runs out at 8, which is the width and is left alone, while the
  // left one stops at 5 and widens to 3.
  const std::vector<ExtentCase> cases = {
      // The region touches the left edge: the search stops at column 0 and no widening applies.
      {"left edge", {"aaa#....", "aa##...."}, 1, {0, 5}},
      // Interior: bounds are the first columns without the region, then 2 further out.
      {"interior", {"...aa...", "....a..."}, 4, {0, 7}},
      {"interior, narrow", {"#####aa#####", "############"}, 5, {2, 9}},
      // The region reaches the right edge: the extent runs to the width, so the last column is filled.
      {"right edge", {"......aa", ".......a"}, 7, {3, 8}},
      // A column without the region stops the search even though the colour occurs further on.
      {"gap", {"aa.aa...", "........"}, 0, {0, 4}},
      // A touched column without the region: both walks stop at once.
      {"touched column without the region", {"aa.aa...", "........"}, 2, {0, 4}},
      // Columns count however the rows share them out.
      {"columns joined across rows", {"aa......", "..aa....", "...a...."}, 0, {0, 6}},
  };
  for (const ExtentCase& c : cases) {
    const QImage map = MapFromRows(c.rows);
    const RegionIndex index = RegionIndex::FromImage(map);
    const GradientExtent e = RegionPainter::FindGradientExtent(index, index.Find(MapColor('a')), c.column);
    EXPECT_EQ(e.left, c.expected.left) << c.name;
    EXPECT_EQ(e.right, c.expected.right) << c.name;
  }
}

TEST(RegionPainterTest, GradientRunsAcrossTheExtentAndAnEmptyExtentDrawsNothing) {
  const QImage map = MapFromRows({"aaaaaaaaaa#", "aaaaaaaaaa#"});
  const RegionIndex index = RegionIndex::FromImage(map);
  const int a = index.Find(MapColor('a'));
  const ColorGradient gradient = ColorGradient::Even({QColor(0, 0, 0), QColor(255, 255, 255)});
  const GradientExtent extent = RegionPainter::FindGradientExtent(index, a, 4);
  ASSERT_EQ(extent.left, 0);
  ASSERT_EQ(extent.right, 10);  // the first column without a; 10 is not less than width - 2
  QImage layer = CanvasPixels::NewLayer(11, 2);
  RegionPainter::FillGradient(layer, index, a, extent, gradient, nullptr);
  for (int x = 0; x < 10; ++x) {
    // The extent starts at 0 and is 10 wide, so column x lies x tenths along the gradient: column
    // 5 expects 128 and column 9 expects 230. Pure white belongs to position 10, which is outside
    // the region. The tolerance of 1 allows for rounding.
    const int expected = int(std::lround(255.0 * x / 10));
    EXPECT_NEAR(CanvasPixels::Red(CanvasPixels::Row(layer, 1)[x]), expected, 1) << x;
  }
  EXPECT_EQ(CanvasPixels::Row(layer, 0)[10], CanvasPixels::Clear);

  // Neither a zero-width extent nor a reversed one such as 7 to 3 may write a pixel, and the empty
  // rectangle tells the caller that nothing changed.
  QImage untouched = CanvasPixels::NewLayer(11, 2);
  EXPECT_TRUE(RegionPainter::FillGradient(untouched, index, a, {6, 6}, gradient, nullptr).isEmpty());
  EXPECT_TRUE(RegionPainter::FillColumns(untouched, index, a, {7, 3}, Red, nullptr).isEmpty());
  EXPECT_TRUE(SameLayer(untouched, CanvasPixels::NewLayer(11, 2)));
}

TEST(RegionPainterTest, TextureIsTiledFromTheOrigin) {
  const QImage map = MapFromRows({"aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa"});
  const RegionIndex index = RegionIndex::FromImage(map);
  QImage tile(3, 2, CanvasPixels::LayerFormat);
  // Each tile pixel stores its own coordinates in red and green, so a painted pixel tells which
  // tile pixel it came from.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) CanvasPixels::Row(tile, y)[x] = CanvasPixels::Pack(uint8_t(x), uint8_t(y), 0, 255);
  QImage layer = CanvasPixels::NewLayer(7, 5);
  const QPoint origin(4, 3);
  RegionPainter::FillTexture(layer, index, 0, tile, origin, nullptr);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const uint32_t p = CanvasPixels::Row(layer, y)[x];
      // C++ remainders take the sign of the dividend, so 3 is added before the second remainder to
      // bring pixels left of the origin into range. At x = 0 this gives -4 % 3 = -1, then 2, and
      // at y = 0 it gives -3 % 2 = -1, then 1: the top left pixel shows tile pixel (2, 1).
      EXPECT_EQ(CanvasPixels::Red(p), ((x - origin.x()) % 3 + 3) % 3) << x << "," << y;
      EXPECT_EQ(CanvasPixels::Green(p), ((y - origin.y()) % 2 + 2) % 2) << x << "," << y;
    }
}

TEST(RegionPainterTest, FillsRefuseMismatchedLayersAndUnknownRegions) {
  const RegionIndex index = RegionIndex::FromImage(MapFromRows({"ab", "ba"}));
  // The index is 2 by 2, so painting its spans into this 1 by 1 layer would write outside the
  // image.
  QImage small = CanvasPixels::NewLayer(1, 1);
  QImage layer = CanvasPixels::NewLayer(2, 2);
  EXPECT_TRUE(RegionPainter::FillSolid(small, index, 0, Red, nullptr).isEmpty());
  EXPECT_TRUE(RegionPainter::FillSolid(layer, index, 5, Red, nullptr).isEmpty());
  // Find returns -1 for a colour the map lacks, so its result can be passed to a fill unchecked
  // and paints nothing.
  EXPECT_TRUE(RegionPainter::FillSolid(layer, index, -1, Red, nullptr).isEmpty());
  EXPECT_TRUE(RegionPainter::FillTexture(layer, index, 0, QImage(), {}, nullptr).isEmpty());
  EXPECT_TRUE(RegionPainter::FindGradientExtent(index, 0, 9).IsEmpty());
  EXPECT_TRUE(SameLayer(layer, CanvasPixels::NewLayer(2, 2)));
}

TEST(EraserStrokeTest, StrokeClearsAlongItsPathAndUndoRestoresIt) {
  QImage layer = CanvasPixels::NewLayer(64, 32, Red);
  const QImage before = layer.copy();
  EraserStroke stroke(layer.height(), 3);
  stroke.MoveTo(layer, {5.5, 16.5});
  const QRect changed = stroke.MoveTo(layer, {58.5, 16.5});  // one jump: the path between is stamped
  // Columns 5 and 58 hold the two ends of the path. A gap anywhere between them would mean the
  // stroke cleared only around the points it was given.
  for (int x = 5; x <= 58; ++x) EXPECT_EQ(CanvasPixels::Row(layer, 16)[x], CanvasPixels::Clear) << x;
  EXPECT_EQ(CanvasPixels::Row(layer, 16)[0], Red);
  EXPECT_EQ(CanvasPixels::Row(layer, 10)[30], Red);
  EXPECT_TRUE(changed.contains(30, 16));

  // The command has to hold fewer pixels than ten full rows of the layer, so it cannot be a copy
  // of the whole image. A pixel passed over more than once must be kept with its first value, red,
  // or the swap would bring back cleared pixels.
  SnapshotCommand command = stroke.Finish();
  EXPECT_LT(command.PixelCount(), 64 * 10);
  command.Swap(layer);
  EXPECT_TRUE(SameLayer(layer, before));
}

}  // namespace
