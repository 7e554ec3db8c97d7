#include "CanvasFixtures.h"

#include "app/coloring/RegionPainter.h"
#include "app/coloring/UndoHistory.h"

#include <gtest/gtest.h>

#include <functional>

using namespace app;
using namespace app::testing;

namespace {

class UndoHistoryTest : public ::testing::Test {
 protected:
  UndoHistoryTest() : map(RandomMap(96, 96, 11)), index(RegionIndex::FromImage(map)), layer(CanvasPixels::NewLayer(96, 96)) {}

  // Fills region `region % count` with a colour of its own and records it; returns the layer after.
  QImage Fill(int step) {
    SnapshotCommand command;
    const int region = step % index.RegionCount();
    RegionPainter::FillSolid(layer, index, region, CanvasPixels::Pack(uint8_t(step * 9), 7, 200, 255), &command);
    history.Add(std::move(command));
    return layer.copy();
  }

  QImage map;
  RegionIndex index;
  QImage layer;
  UndoHistory history;
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheHistoryAcrossItsLimit) {
  std::vector<QImage> states = {layer.copy()};
  for (int i = 1; i <= 13; ++i) states.push_back(Fill(i));
  ASSERT_EQ(history.Count(), 10);
  EXPECT_FALSE(history.CanRedo());
  // Ten steps back reach the state after the third fill; the two oldest commands are gone.
  for (int i = 12; i >= 3; --i) {
    ASSERT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.Undo(layer).isNull());
    ASSERT_TRUE(SameLayer(layer, states[size_t(i)])) << "undo to " << i;
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.Undo(layer).isEmpty());
  for (int i = 4; i <= 13; ++i) {
    ASSERT_TRUE(history.CanRedo());
    history.Redo(layer);
    ASSERT_TRUE(SameLayer(layer, states[size_t(i)])) << "redo to " << i;
  }
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, ANewCommandAfterUndoDropsTheUndoneOnes) {
  Fill(1);
  const QImage afterTwo = Fill(2);
  Fill(3);
  Fill(4);
  history.Undo(layer);
  history.Undo(layer);
  ASSERT_TRUE(SameLayer(layer, afterTwo));
  const QImage afterFive = Fill(5);
  EXPECT_EQ(history.Count(), 3);
  EXPECT_FALSE(history.CanRedo());
  history.Undo(layer);
  EXPECT_TRUE(SameLayer(layer, afterTwo));
  history.Redo(layer);
  EXPECT_TRUE(SameLayer(layer, afterFive));
}

TEST_F(UndoHistoryTest, SizeSetByTheSceneAndShrinkingDropsTheOldest) {
  history.SetSize(3);
  for (int i = 1; i <= 5; ++i) Fill(i);
  EXPECT_EQ(history.Count(), 3);
  history.SetSize(1);
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(history.ActivePosition(), 1);
  history.SetSize(0);
  EXPECT_EQ(history.Size(), 1);
  history.Add(SnapshotCommand());  // a fill that touched nothing is no step
  EXPECT_EQ(history.Count(), 1);
}

TEST_F(UndoHistoryTest, CommandsHoldOnlyTheChangedPixelsCompactly) {
  // Over a flat layer each command is a handful of runs, far below the region's pixel count.
  for (int i = 1; i <= 10; ++i) Fill(i);
  int64_t pixels = 0;
  for (int i = 1; i <= 10; ++i) pixels += index.PixelCount(i % index.RegionCount());
  EXPECT_LT(history.MemoryBytes(), size_t(pixels) * 4);

  // Over noise the values are kept as literals (a word per pixel, a header at most per span) and
  // still come back exactly.
  QImage noisy(96, 96, CanvasPixels::LayerFormat);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) CanvasPixels::Row(noisy, y)[x] = uint32_t(x * 2654435761u + uint32_t(y) * 40503u);
  layer = noisy.copy();
  UndoHistory fresh;
  SnapshotCommand command;
  RegionPainter::FillSolid(layer, index, 0, Red, &command);
  fresh.Add(std::move(command));
  EXPECT_LE(fresh.MemoryBytes(), size_t(index.PixelCount(0)) * 4 + index.Spans(0).size() * (sizeof(RegionSpan) + 8) + 256);
  fresh.Undo(layer);
  EXPECT_TRUE(SameLayer(layer, noisy));
  fresh.Redo(layer);
  fresh.Undo(layer);
  EXPECT_TRUE(SameLayer(layer, noisy));
}

}  // namespace

namespace {

// Every way a command records pixels, over rows that mix long runs, short runs, varied values and
// short tails, so each kind of token and the joins between them are exercised.
TEST(SnapshotCommandTest, EveryRecordingPathGivesBackMixedRowsExactly) {
  constexpr int w = 203;
  QImage before(w, 6, CanvasPixels::LayerFormat);
  auto noise = [](int x, int y) { return uint32_t(x * 2654435761u + uint32_t(y) * 40503u + 17u); };
  for (int x = 0; x < w; ++x) {
    CanvasPixels::Row(before, 0)[x] = Green;
    CanvasPixels::Row(before, 1)[x] = noise(x, 1);
    CanvasPixels::Row(before, 2)[x] = x < 40 ? Red : x < 47 ? noise(x, 2) : x < 150 ? Blue : noise(x, 2);
    CanvasPixels::Row(before, 3)[x] = CanvasPixels::Pack(uint8_t(x / 3), 0, 0, 255);
    CanvasPixels::Row(before, 4)[x] = x < w - 5 ? noise(x, 4) : Black;
    CanvasPixels::Row(before, 5)[x] = x == w - 1 ? Red : Blue;
  }
  const std::vector<RegionSpan> spans = {{0, 0, w}, {1, 3, 200}, {2, 17, w}, {3, 0, 150}, {4, 160, w}, {5, 1, w}};
  std::vector<uint32_t> source(w);
  for (int x = 0; x < w; ++x) source[size_t(x)] = CanvasPixels::Pack(9, uint8_t(x), 9, 255);

  // The column strip takes row 0's values (flat), so every later row differs from it in places and
  // in places agrees: references, runs and literal values interleave within spans.
  enum class Path { Record, RecordFill, RecordCopy, RecordCopyAgainstColumns };
  for (const Path path : {Path::Record, Path::RecordFill, Path::RecordCopy, Path::RecordCopyAgainstColumns}) {
    QImage layer = before.copy();
    QImage expected = before.copy();
    SnapshotCommand command;
    if (path == Path::RecordCopyAgainstColumns) command.BeginColumns(0, w);
    for (const RegionSpan& s : spans) {
      uint32_t* p = CanvasPixels::Row(layer, s.row) + s.x0;
      uint32_t* e = CanvasPixels::Row(expected, s.row) + s.x0;
      switch (path) {
        case Path::Record:
          command.Record(layer, s);
          CanvasPixels::Fill(p, s.Length(), Black);
          CanvasPixels::Fill(e, s.Length(), Black);
          break;
        case Path::RecordFill:
          command.RecordFill(s, p, Red);
          CanvasPixels::Fill(e, s.Length(), Red);
          break;
        case Path::RecordCopy:
        case Path::RecordCopyAgainstColumns:
          command.RecordCopy(s, p, source.data() + s.x0);
          std::copy_n(source.data() + s.x0, s.Length(), e);
          break;
      }
    }
    const int path_ = int(path);
    ASSERT_TRUE(SameLayer(layer, expected)) << "path " << path_;
    EXPECT_EQ(command.Bounds(), QRect(0, 0, w, 6)) << "path " << path_;
    command.Swap(layer);
    ASSERT_TRUE(SameLayer(layer, before)) << "undo, path " << path_;
    command.Swap(layer);
    ASSERT_TRUE(SameLayer(layer, expected)) << "redo, path " << path_;
    command.Swap(layer);
    ASSERT_TRUE(SameLayer(layer, before)) << "undo again, path " << path_;
  }
}

}  // namespace

namespace {

// A 100 × 50 page whose region 'a' touches all four edges: two arms down from the top edge with
// 'b' between them, joined by a foot along the bottom. The arms' first row reaches the column
// strip from two sides, so the strip bridges the gap between them with the row's values there;
// the left arm widens row by row, so the strip also grows beside columns already referenced.
QImage ArmsMap() {
  QImage map(100, 50, CanvasPixels::LayerFormat);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x)
      CanvasPixels::Row(map, y)[x] = y < 30 && x >= 10 + y / 2 && x < 60 ? MapColor('b') : MapColor('a');
  return map;
}

struct GradientUndoCase {
  const char* name;
  // What the layer holds before the fill under test.
  std::function<void(QImage& layer, const RegionIndex& index, int region, GradientExtent extent)> prepare;
  // Whether the command should stay far below a word per pixel.
  bool compact;
};

TEST(SnapshotCommandTest, GradientFillsKeepEarlierValuesAgainstAColumnStripAndGiveThemBackExactly) {
  const QImage map = ArmsMap();
  const RegionIndex index = RegionIndex::FromImage(map);
  const int a = index.Find(MapColor('a'));
  const GradientExtent extent = RegionPainter::FindGradientExtent(index, a, 5);
  ASSERT_EQ(extent.left, 0);
  ASSERT_EQ(extent.right, 100);
  const ColorGradient first = ColorGradient::Even({Qt::red, Qt::yellow, Qt::blue});
  const ColorGradient second = ColorGradient::Even({Qt::green, Qt::magenta});
  auto fill = [](const ColorGradient& g) {
    return [g](QImage& layer, const RegionIndex& index, int region, GradientExtent e) {
      RegionPainter::FillGradient(layer, index, region, e, g, nullptr);
    };
  };
  auto erase = [](QImage& layer, int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y) CanvasPixels::Fill(CanvasPixels::Row(layer, y) + x0, x1 - x0, CanvasPixels::Clear);
  };
  const std::vector<GradientUndoCase> cases = {
      {"fresh layer", [](QImage&, const RegionIndex&, int, GradientExtent) {}, true},
      {"gradient over gradient", fill(first), true},
      {"gradient over a narrower gradient",
       [&](QImage& layer, const RegionIndex& index, int region, GradientExtent) {
         RegionPainter::FillGradient(layer, index, region, {10, 90}, first, nullptr);
       },
       true},
      {"gradient with a strip erased in the middle",
       [&](QImage& layer, const RegionIndex& index, int region, GradientExtent e) {
         fill(first)(layer, index, region, e);
         erase(layer, 37, 51, 30, 50);  // a vertical strip through the foot
         erase(layer, 0, 100, 40, 42);  // and a line across it
         erase(layer, 0, 100, 20, 22);  // a line across the arms where the left one widens
         CanvasPixels::Row(layer, 45)[99] = Red;  // one odd pixel at the right edge
       },
       true},
      {"noise",
       [](QImage& layer, const RegionIndex&, int, GradientExtent) {
         for (int y = 0; y < layer.height(); ++y)
           for (int x = 0; x < layer.width(); ++x)
             CanvasPixels::Row(layer, y)[x] = uint32_t(x * 2654435761u + uint32_t(y) * 40503u);
       },
       false},
  };
  const size_t literalBytes = size_t(index.PixelCount(a)) * 4;
  for (const GradientUndoCase& c : cases) {
    QImage layer = CanvasPixels::NewLayer(100, 50);
    c.prepare(layer, index, a, extent);
    const QImage before = layer.copy();
    SnapshotCommand command;
    EXPECT_EQ(RegionPainter::FillGradient(layer, index, a, extent, second, &command), QRect(0, 0, 100, 50)) << c.name;
    QImage expected = before.copy();
    RegionPainter::FillGradient(expected, index, a, extent, second, nullptr);
    ASSERT_TRUE(SameLayer(layer, expected)) << c.name;

    UndoHistory history;
    history.Add(std::move(command));
    if (c.compact) {
      EXPECT_LT(history.MemoryBytes(), literalBytes / 2) << c.name;
    }
    EXPECT_LE(history.MemoryBytes(), literalBytes + index.Spans(a).size() * 20 + 100 * 4 + 512) << c.name;
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(history.Undo(layer), QRect(0, 0, 100, 50)) << c.name;
      ASSERT_TRUE(SameLayer(layer, before)) << c.name << ", undo " << round;
      // What the command holds now is the second gradient, which repeats by column whatever lay under it.
      EXPECT_LT(history.MemoryBytes(), literalBytes / 2) << c.name << ", undo " << round;
      history.Redo(layer);
      ASSERT_TRUE(SameLayer(layer, expected)) << c.name << ", redo " << round;
    }
  }
}

TEST(SnapshotCommandTest, ASwipeOverTwoRegionsKeepsEachAgainstItsOwnStrip) {
  // One command across regions with different extents, as a gradient swipe records them; the
  // second region's earlier values are another gradient, so its strip must not be the first's.
  const QImage map = ArmsMap();
  const RegionIndex index = RegionIndex::FromImage(map);
  const int a = index.Find(MapColor('a'));
  const int b = index.Find(MapColor('b'));
  QImage layer = CanvasPixels::NewLayer(100, 50);
  RegionPainter::FillGradient(layer, index, b, RegionPainter::FindGradientExtent(index, b, 40),
                              ColorGradient::Even({Qt::black, Qt::white}), nullptr);
  const QImage before = layer.copy();
  SnapshotCommand command;
  const ColorGradient g = ColorGradient::Even({Qt::red, Qt::blue});
  RegionPainter::FillGradient(layer, index, a, RegionPainter::FindGradientExtent(index, a, 5), g, &command);
  RegionPainter::FillGradient(layer, index, b, RegionPainter::FindGradientExtent(index, b, 40), g, &command);
  const QImage after = layer.copy();
  EXPECT_LT(command.MemoryBytes(), size_t(100 * 50));  // well under a word per pixel
  command.Seal();
  command.Swap(layer);
  ASSERT_TRUE(SameLayer(layer, before));
  command.Swap(layer);
  ASSERT_TRUE(SameLayer(layer, after));
  command.Swap(layer);
  EXPECT_TRUE(SameLayer(layer, before));
}

}  // namespace
