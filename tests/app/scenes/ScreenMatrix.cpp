// Captures the colouring screen with a coloured page and the sharing scene at every window size in
// PLUMVALE_SCREEN_SIZES ("360x640,1280x800"), into PLUMVALE_SCREENSHOT_DIR as
// drawing-WxH.png and sharing-WxH.png, WxH in device pixels. One window is resized from size to
// size, as a person turning a phone or dragging a desktop window would.
#include "tests/app/coloring/DrawingSceneFixture.h"

namespace app::testing {
namespace {

QList<QSize> Sizes() {
  QList<QSize> sizes;
  for (const QString& size : qEnvironmentVariable("PLUMVALE_SCREEN_SIZES", QStringLiteral("540x960")).split(u','))
    if (const QStringList wh = size.split(u'x'); wh.size() == 2) sizes.append(QSize(wh[0].toInt(), wh[1].toInt()));
  return sizes;
}

class ScreenMatrix : public DrawingSceneFixture {
 protected:
  void EverySize(const QString& screen) {
    for (const QSize& size : Sizes()) {
      window.resize(size);
      Frames(4);
      const QSize pixels = size * window.devicePixelRatio();
      Screenshot(QStringLiteral("%1-%2x%3.png").arg(screen).arg(pixels.width()).arg(pixels.height()));
    }
  }
};

TEST_F(ScreenMatrix, ColouringAndSharing) {
  // A page coloured with a handful of the palette's colours.
  const std::vector<QPoint> regions = RegionCentres(10);
  ASSERT_FALSE(regions.empty());
  const QList<ColorToggle*> swatches = Colors()->VisibleToggles();
  ASSERT_FALSE(swatches.isEmpty());
  for (size_t i = 0; i < regions.size(); ++i) {
    swatches[qsizetype((i * 3) % size_t(swatches.size()))]->SwitchOn();
    TapPage(regions[i]);
  }
  EverySize(QStringLiteral("drawing"));

  window.resize(Sizes().value(0, QSize(540, 960)));
  Frames(2);
  Tap("doneButton");
  ASSERT_TRUE(FramesUntil([this] { return scenes->ActiveSceneName() == QLatin1String("Sharing"); }));
  Frames(30);
  EverySize(QStringLiteral("sharing"));
}

}  // namespace
}  // namespace app::testing
