#include "CanvasFixtures.h"

#include "app/coloring/RegionPainter.h"
#include "app/coloring/UndoHistory.h"

#include <gtest/gtest.h>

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
