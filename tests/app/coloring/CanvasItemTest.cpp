/*
 * Renders a canvas item in a real window and checks both the picture and how much of it is
 * repainted after a fill. A 2048-pixel page is shown at 512 pixels, so one window pixel covers
 * four canvas pixels each way. A subclass notes the clip of each paint before handing over to the
 * normal painting.
 */
#include "CanvasFixtures.h"

#include "app/coloring/CanvasItem.h"
#include "app/coloring/DrawingCanvas.h"
#include "engine/core/FrameLoop.h"

#include <QPainter>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace app;
using namespace app::testing;

namespace {

// Records the rectangle each paint was limited to.
class RecordingCanvasItem : public CanvasItem {
 public:
  using CanvasItem::CanvasItem;
  void paint(QPainter* painter) override {
    clips.push_back(painter->clipBoundingRect());
    CanvasItem::paint(painter);
  }
  std::vector<QRectF> clips;
};

TEST(CanvasItemTest, ShowsColoursUnderTheLineArtAndRepaintsOnlyWhatChanged) {
  engine::FrameLoop loop;
  QImage map = CanvasPixels::NewLayer(2048, 2048, MapColor('.'));
  for (int y = 512; y < 1024; ++y)
    for (int x = 512; x < 1024; ++x) CanvasPixels::Row(map, y)[x] = MapColor('a');
  QImage lines(2048, 2048, QImage::Format_RGBA8888);
  lines.fill(Qt::transparent);
  // Canvas columns 1020 to 1027 land on window columns 255 and 256, which is why the line is
  // looked for at x 256.
  for (int y = 0; y < 2048; ++y)
    for (int x = 1020; x < 1028; ++x) lines.setPixelColor(x, y, Qt::black);
  ColoringPageConfig page;
  page.RegionTexture = engine::Texture(map, engine::FilterMode::Point);
  page.OutlineTexture = engine::Texture(lines, engine::FilterMode::Point);

  DrawingCanvas canvas;
  canvas.Wake();
  canvas.SetActivePage(page);
  canvas.SetCurrentBrush(LineConfig::ColoringFill);
  canvas.GetLineConfig()->SetCurrentColor(QColor(40, 160, 60));

  QQuickWindow window;
  window.resize(512, 512);
  RecordingCanvasItem item(window.contentItem());
  item.setSize(QSizeF(512, 512));
  item.SetCanvas(&canvas);
  window.show();
  QImage before = window.grabWindow();
  EXPECT_EQ(before.pixelColor(200, 200), QColor(Qt::white));

  // Drops the clips of the first full paint, leaving those caused by the click.
  item.clips.clear();
  // A click in the window: item pixel (200, 200) is canvas pixel (800, 800), inside region a.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(200, 200));
  const QImage after = window.grabWindow();
  EXPECT_EQ(after.pixelColor(200, 200), QColor(40, 160, 60));
  // Window pixel (300, 300) is canvas pixel (1200, 1200), outside region a, so it must stay white.
  EXPECT_EQ(after.pixelColor(300, 300), QColor(Qt::white));
  EXPECT_EQ(after.pixelColor(256, 150), QColor(Qt::black));  // the line art over the colour
  ASSERT_FALSE(item.clips.empty());
  for (const QRectF& clip : item.clips) {
    if (clip.isEmpty()) continue;  // an unclipped first paint of a new texture
    // Region a is 512 canvas pixels wide, 128 in the window; the limit of 140 leaves 12 for
    // margins.
    EXPECT_LE(clip.width(), 140) << "repainted more than the filled region";
    EXPECT_LE(clip.height(), 140);
  }
}

}  // namespace
