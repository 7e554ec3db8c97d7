// The density-independent unit: a logical pixel at standard density, more on denser screens, and
// always a whole quarter of a device pixel so that hairlines and edges stay crisp.
#include <gtest/gtest.h>

#include "engine/ui/Theme.h"

using engine::ui::Theme;

TEST(ThemeUnitTest, FollowsTheLogicalDensityInWholeQuartersOfADevicePixel) {
#if defined(Q_OS_MACOS) || defined(Q_OS_IOS)
  constexpr qreal standard = 72;
#else
  constexpr qreal standard = 96;
#endif
  const struct {
    qreal dpi, ratio, unit;
  } cases[] = {
      {standard, 1, 1},           {standard, 2, 1},        {standard, 3, 1},
      {standard * 1.25, 1, 1.25}, {standard * 1.5, 2, 1.5},
      {standard * 1.1, 1, 1.0},   // 1.1 device pixels round to 1
      {standard * 1.1, 3, 3.25 / 3},
      {standard / 4, 1, 0.5},     // never thinner than half a device pixel
      {0, 1, 1},                  // no density reported
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Theme::UnitFor(c.dpi, c.ratio), c.unit) << c.dpi << " dpi at " << c.ratio << "x";
}

TEST(ThemeUnitTest, ThumbnailColumnsKeepEachThumbnailBetweenItsBounds) {
  const Theme theme;
  ASSERT_EQ(theme.Unit(), 1);  // the test screen is of standard density
  const struct {
    qreal width;
    int columns;
  } cases[] = {
      {328, 2},   // a small phone: three would be 104 wide
      {508, 3},   {768, 4}, {1248, 6}, {1888, 9},
      {440, 2},   // 2 × 216
      {100, 1},   // narrower than one thumbnail: still one column
      {0, 1},
  };
  for (const auto& c : cases) {
    const int columns = theme.columnsFor(c.width, 8);
    EXPECT_EQ(columns, c.columns) << c.width;
    const qreal cell = (c.width - (columns - 1) * 8) / columns;
    if (columns > 1) {
      EXPECT_GE(cell, Theme::MinThumbnail) << c.width;
    }
    if (c.width >= Theme::MinThumbnail) {
      EXPECT_LE(cell, Theme::MaxThumbnail) << c.width;
    }
  }
}
