/*
 * Checks the icon size chosen for a screen height and the picture captured from a colour layer and
 * its line art. The camera and screen height are static state, so the capture test sets both and
 * resets them before its checks.
 */
#include "app/artworks/ScreenToTex.h"
#include "app/core/VornUtils.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

TEST(ScreenToTexTest, IconSizeFollowsTheScreenHeight) {
  // These pairs fit a quarter of the height rounded up to a power of two, at least for this range:
  // 2048 gives 512, while 2049 just passes it and gives 1024.
  const std::vector<std::pair<int, int>> cases = {{1920, 512}, {1024, 256}, {2048, 512}, {2049, 1024}, {600, 256}};
  for (const auto& [height, size] : cases) EXPECT_EQ(ScreenToTex::IconSize(height), size) << height;
}

TEST(ScreenToTexTest, CaptureIsTheColourLayerUnderTheLineArt) {
  QImage layer(64, 64, QImage::Format_RGBA8888);
  layer.fill(QColor(255, 255, 255, 0));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) layer.setPixelColor(x, y, QColor(255, 0, 0));
  QImage lines(64, 64, QImage::Format_RGBA8888);
  lines.fill(Qt::transparent);
  for (int y = 0; y < 64; ++y) lines.setPixelColor(40, y, Qt::black);

  EXPECT_TRUE(ScreenToTex::GetCurrentScreen().IsNull());
  ScreenToTex::SetCamera([&] { return ScreenToTex::View{layer, lines}; });
  VornUtils::SetScreenHeight(1920);
  const engine::Texture icon = ScreenToTex::GetCurrentScreen();
  ScreenToTex::SetCamera({});
  VornUtils::SetScreenHeight(0);
  ASSERT_EQ(icon.Width(), 512);
  ASSERT_EQ(icon.Height(), 512);
  const QImage image = icon.Image();
  EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));   // top half coloured
  // The 64-pixel page grows eightfold to 512, so y = 400 comes from row 50, below the 32 painted
  // rows.
  EXPECT_EQ(image.pixelColor(10, 400), QColor(255, 255, 255));  // unpainted shows white
  EXPECT_EQ(image.pixelColor(40 * 8, 10), QColor(0, 0, 0));  // line art on top
}

}  // namespace
