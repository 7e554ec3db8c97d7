// A colour layer made again from an artwork's preview, region map and line art.
#include "app/artworks/ColourLayerRestorer.h"
#include "app/artworks/ScreenToTex.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// Three areas side by side, parted by black lines on transparent paper: red, blue and unpainted.
struct Page {
  QImage regions{96, 64, QImage::Format_RGB32};
  QImage lines{96, 64, QImage::Format_ARGB32};
  QImage layer{96, 64, QImage::Format_ARGB32};
  Page() {
    lines.fill(Qt::transparent);
    layer.fill(qRgba(255, 255, 255, 0));
    const QRgb areas[] = {qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)};
    // qRgb sets alpha to 255, so a real paint is never 0 and 0 can mark the unpainted area.
    const QRgb paint[] = {qRgb(220, 30, 30), qRgb(30, 30, 220), 0};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        // Columns 0 to 31 are area 0, 32 to 63 area 1 and 64 to 95 area 2; x = 40 gives 1, the
        // blue one.
        const int area = x / 32;
        regions.setPixel(x, y, areas[area]);
        if (paint[area]) layer.setPixel(x, y, paint[area]);
        // Columns 31 and 32 together form a border two pixels wide, one pixel on each side of the
        // change of region.
        if (x % 32 == 31 || x % 32 == 0) lines.setPixel(x, y, qRgba(0, 0, 0, 255));
      }
  }
};

}  // namespace

TEST(ColourLayerRestorerTest, FlatFillsComeBackAreaByArea) {
  const Page page;
  // The page is 96 wide, so 256 is larger than the page while 48 and 24 leave a half and a quarter
  // of its width.
  for (const int iconSize : {256, 48, 24}) {
    SCOPED_TRACE(iconSize);
    const QImage icon = ScreenToTex::Compose({page.layer, page.lines}, iconSize);
    const QImage restored = ColourLayerRestorer::Restore(icon, page.regions, page.lines);
    ASSERT_EQ(restored.size(), page.regions.size());
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) wrong += restored.pixel(x, y) != page.layer.pixel(x, y);
    // Every pixel counts, including those under the black lines, where the icon doesn't show the
    // paint.
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_TRUE(ColourLayerRestorer::Restore({}, page.regions, page.lines).isNull());
  EXPECT_TRUE(ColourLayerRestorer::Restore(ScreenToTex::Compose({page.layer, page.lines}, 32), {}, page.lines).isNull());
}
