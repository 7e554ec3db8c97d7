// The colouring screen's view in a real window: pinch zoom between its limits (two fingers and
// Ctrl+wheel), pan, double tap, taps that fill exactly what is under the finger when zoomed in,
// the page refitted when the window changes, full screen, and the undo and redo buttons.
#include "DrawingSceneFixture.h"

#include "app/coloring/CanvasItem.h"
#include "app/coloring/PinchZoom.h"
#include "app/coloring/UndoActiveButtonController.h"

#include <QPointingDevice>
#include <QWheelEvent>

using namespace app;

namespace {

class CanvasViewTest : public app::testing::DrawingSceneFixture {
 protected:
  PinchZoom* Zoom() const { return Find<PinchZoom>("pageZoom"); }
  QQuickItem* PageItem() const { return Find<QQuickItem>("canvasItem"); }
  QPointF PageCentre() const { return PageItem()->mapToScene(QPointF(PageItem()->width() / 2, PageItem()->height() / 2)); }

  // One Ctrl+wheel notch a frame, `notches` frames.
  void Wheel(QPointF at, int notches) {
    for (int i = 0; i < std::abs(notches); ++i) {
      QWheelEvent e(at, at, {}, QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(&window, &e);
      Frames(1);
    }
  }
  void EndWheel() {
    Advance(engine::ui::Input::WheelPinchIdleSeconds + 0.1);
    Frames(2);
  }

  void Mouse(QEvent::Type type, QPointF at) {
    QMouseEvent e(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &e);
  }
  // A one-finger drag in steps of a frame.
  void Drag(QPointF from, QPointF by, int steps = 10) {
    Mouse(QEvent::MouseButtonPress, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Mouse(QEvent::MouseMove, from + by * (double(i) / steps));
      Frames(1);
    }
    Mouse(QEvent::MouseButtonRelease, from + by);
    Frames(2);
  }
  void Click(QPointF at) {
    Mouse(QEvent::MouseButtonPress, at);
    Mouse(QEvent::MouseButtonRelease, at);
    Frames(2);
  }

  std::unique_ptr<QPointingDevice> touchScreen{::QTest::createTouchDevice()};
};

TEST_F(CanvasViewTest, PinchingStopsAtTheLimitsAndLetGoBelowOneSnapsBack) {
  ASSERT_TRUE(Zoom());
  const QPointF centre = PageCentre();
  Wheel(centre, 100);
  EXPECT_EQ(Zoom()->Scale(), 6) << "stops at exactly the largest scale";
  EXPECT_EQ(PageItem()->property("zoom").toDouble(), 6);
  EndWheel();
  EXPECT_EQ(Zoom()->Scale(), 6) << "let go above 1, the zoom stays";

  // Two fingers coming together, a pixel each a frame.
  ::QTest::touchEvent(&window, touchScreen.get()).press(0, (centre - QPointF(150, 0)).toPoint()).press(1, (centre + QPointF(150, 0)).toPoint());
  Frames(1);
  for (int i = 1; i <= 110; ++i) {
    ::QTest::touchEvent(&window, touchScreen.get())
        .move(0, (centre - QPointF(150 - i, 0)).toPoint())
        .move(1, (centre + QPointF(150 - i, 0)).toPoint());
    Frames(1);
  }
  EXPECT_EQ(Zoom()->Scale(), 0.6) << "stops at exactly the smallest scale";
  ::QTest::touchEvent(&window, touchScreen.get()).release(0, (centre - QPointF(40, 0)).toPoint()).release(1, (centre + QPointF(40, 0)).toPoint());
  Frames(3);
  EXPECT_EQ(Zoom()->Scale(), 1) << "let go below 1: back to the start";
  EXPECT_EQ(Zoom()->Offset(), QPointF());
  EXPECT_FALSE(Canvas()->CanUndo()) << "neither pinch painted";
}

TEST_F(CanvasViewTest, OneFingerPansOnlyWhileZoomedAndADoubleTapResets) {
  const QPointF centre = PageCentre();
  Drag(centre, {80, 60});
  EXPECT_EQ(Zoom()->Offset(), QPointF()) << "at scale 1 there is nowhere to pan";

  Wheel(centre, 15);
  EndWheel();
  const double scale = Zoom()->Scale();
  ASSERT_NEAR(scale, 2.05, 1e-9);
  ASSERT_LT(Zoom()->Offset().manhattanLength(), 1.0) << "zoomed around the page's centre";
  const QPointF before = Zoom()->Offset();
  Drag(centre, {40, 30});
  EXPECT_NEAR(Zoom()->Offset().x(), before.x() + 40, 1e-6) << "the page follows the finger";
  EXPECT_NEAR(Zoom()->Offset().y(), before.y() + 30, 1e-6);
  Drag(centre, {-2000, 0});
  EXPECT_NEAR(Zoom()->Offset().x(), -PageItem()->width() / 2 * (scale - 1), 1e-6) << "no further than the page's edge";
  EXPECT_FALSE(Canvas()->CanUndo()) << "a drag that pans paints nothing";

  Line()->SetCurrentBrush(LineConfig::EraserTool);
  const QPointF kept = Zoom()->Offset();
  Drag(centre, {50, 0});
  EXPECT_EQ(Zoom()->Offset(), kept) << "a brush that draws along the finger does not pan";
  Line()->SetCurrentBrush(LineConfig::ColoringFill);

  // The first tap of a double tap fills; the second resets the view and takes nothing away.
  const QPointF at = PageCentre() + QPointF(30, 30);
  Click(at);
  ASSERT_TRUE(Canvas()->CanUndo()) << "the first tap filled";
  const QImage afterFirst = Canvas()->ColorLayer().copy();
  Click(at);
  EXPECT_EQ(Zoom()->Scale(), 1);
  EXPECT_EQ(Zoom()->Offset(), QPointF());
  EXPECT_TRUE(Canvas()->ColorLayer() == afterFirst) << "the second tap painted";
}

TEST_F(CanvasViewTest, ATapAtSixTimesFillsExactlyTheRegionUnderTheFinger) {
  const QPoint region = RegionCentres(3)[2];
  auto* item = PageItem();
  const QPointF over = item->mapToScene(QPointF((region.x() + 0.5) * item->width() / 2048, (region.y() + 0.5) * item->height() / 2048));
  Wheel(over, 80);
  EndWheel();
  ASSERT_EQ(Zoom()->Scale(), 6);

  // On screen: a white point with a line a few pixels to its right and white again beyond it.
  const QImage shown = window.grabWindow();
  const qreal dpr = shown.devicePixelRatio();
  const QRectF page = QRectF(item->mapToScene(QPointF(0, 0)), item->size() * 1.0).adjusted(20, 20, -60, -20);
  const auto white = [&](const QImage& image, QPoint p) { return image.pixel(p * dpr) == qRgb(255, 255, 255); };
  const auto dark = [&](const QImage& image, QPoint p) { return qGray(image.pixel(p * dpr)) < 90; };
  // The region-map colour under a window point (a line can be a stroke inside one region).
  auto* view = qobject_cast<CanvasItem*>(item);
  const auto regionAt = [&](QPoint p) {
    const auto pixel = Canvas()->LayerPixel(view->ToCanvas(item->mapFromScene(QPointF(p))));
    return pixel ? app::testing::TestPage().RegionTexture.Image().pixel(*pixel) : QRgb(0);
  };
  // Nearest the middle of the view first.
  std::vector<QPoint> candidates;
  for (int y = int(page.top()); y < page.bottom(); y += 7)
    for (int x = int(page.left()); x < page.right(); x += 3) candidates.emplace_back(x, y);
  const QPointF middle = page.center();
  std::sort(candidates.begin(), candidates.end(), [&](QPoint a, QPoint b) {
    return QLineF(a, middle).length() < QLineF(b, middle).length();
  });
  std::optional<std::pair<QPoint, QPoint>> pair;
  for (const QPoint& p : candidates) {
    if (!white(shown, p) || !white(shown, p + QPoint(-3, 0)) || !white(shown, p + QPoint(3, 0))) continue;
    int line = 4;
    while (line < 30 && !dark(shown, p + QPoint(line, 0))) ++line;
    if (line >= 30 || line < 6) continue;
    int beyond = line;
    while (beyond < line + 30 && !white(shown, p + QPoint(beyond, 0))) ++beyond;
    const QPoint q = p + QPoint(beyond + 4, 0);
    if (beyond < line + 30 && white(shown, q) && white(shown, q + QPoint(3, 0)) && regionAt(p) != regionAt(q)) {
      pair = std::pair{p, q};
      break;
    }
  }
  ASSERT_TRUE(pair) << "no line with white on both sides in the zoomed view";
  const auto [finger, neighbour] = *pair;

  Click(finger);
  Frames(2);
  const QImage after = window.grabWindow();
  EXPECT_FALSE(white(after, finger)) << "the point under the finger was filled";
  EXPECT_TRUE(white(after, neighbour)) << "the region across the line was not";
  EXPECT_EQ(Zoom()->Scale(), 6);
  Screenshot(QStringLiteral("canvas-zoomed-6x.png"));
}

TEST_F(CanvasViewTest, ThePageRefitsWhenTheWindowChangesAndFullScreenTogglesBack) {
  Wheel(PageCentre(), 10);
  EndWheel();
  ASSERT_GT(Zoom()->Scale(), 1);
  // A resize while the loop rests asks for the frame that refits the page.
  ASSERT_TRUE(StepUntil([this] { return !loop.NeedsFrame(); }));
  window.resize(1280, 800);
  QCoreApplication::processEvents();
  EXPECT_TRUE(loop.NeedsFrame());
  Frames(2);
  auto* card = Find<QQuickItem>("pageCard");
  auto* area = Find<QQuickItem>("canvasArea");
  EXPECT_EQ(card->width(), card->height());
  EXPECT_NEAR(card->height(), std::min(area->width(), area->height()) - 12, 1);
  EXPECT_NEAR(card->x() + card->width() / 2, area->width() / 2, 1);
  EXPECT_EQ(Zoom()->Scale(), 1) << "a new size shows the whole page";
  Screenshot(QStringLiteral("canvas-desktop.png"));

  auto* button = Find<QQuickItem>("fullScreenButton");
  const QString enter = button->property("glyph").toString();
  Tap("fullScreenButton");
  Frames(2);
  EXPECT_TRUE(window.windowStates().testFlag(Qt::WindowFullScreen));
  EXPECT_NE(button->property("glyph").toString(), enter) << "the button now offers the way back";
  Tap("fullScreenButton");
  Frames(2);
  EXPECT_FALSE(window.windowStates().testFlag(Qt::WindowFullScreen));
  EXPECT_EQ(button->property("glyph").toString(), enter);
}

// With nothing left to undo, undo asks to reset; Yes returns the page to its start image: white
// for a fresh page, the saved colours for a continued artwork.
TEST_F(CanvasViewTest, UndoWithNothingLeftOffersToReturnToTheStartImage) {
  const auto regions = RegionCentres(2);
  const QPoint saved = regions[0], coloured = regions[1];
  TapPage(saved);
  const engine::Texture continued = Canvas()->ColorLayerTexture();

  for (const bool isContinued : {false, true}) {
    SCOPED_TRACE(isContinued ? "continued artwork" : "fresh page");
    game->choosenPage.StartImageTexture = isContinued ? continued : GameManager::GetNewWhiteTexture(2048, 2048);
    scenes->LoadScene(QStringLiteral("Drawing"));
    Frames(3);
    const uint32_t start = LayerAt(coloured), startSaved = LayerAt(saved);
    auto* redo = Find<QQuickItem>("redoButton");
    EXPECT_FALSE(redo->isEnabled());

    TapPage(coloured);
    const uint32_t first = LayerAt(coloured);
    ASSERT_NE(first, start);
    Tap("undoButton");
    EXPECT_EQ(LayerAt(coloured), start);
    EXPECT_TRUE(redo->isEnabled()) << "redo follows the history";
    Tap("redoButton");
    EXPECT_EQ(LayerAt(coloured), first);
    EXPECT_FALSE(redo->isEnabled());

    // More steps than the history holds: ten undos go back to the first step, not before it.
    for (int i = 0; i < Canvas()->HistorySize(); ++i) TapPage(coloured);
    for (int i = 0; i < Canvas()->HistorySize(); ++i) Tap("undoButton");
    EXPECT_EQ(LayerAt(coloured), first);
    ASSERT_FALSE(Canvas()->CanUndo());

    engine::LogCapture log;
    Tap("undoButton");
    EXPECT_TRUE(log.Contains(QStringLiteral("don't have undo")));
    EXPECT_EQ(TextOf("popupContent").simplified(), QString(UndoActiveButtonController::NoUndoText).simplified());
    Answer(true);
    EXPECT_EQ(LayerAt(coloured), start);
    EXPECT_EQ(LayerAt(saved), startSaved);
    EXPECT_EQ(CanvasPixels::Alpha(LayerAt(saved)) != 0, isContinued) << "the saved colours stay on a continued artwork";
  }
}

}  // namespace

namespace {

// The loupe held over the page is large enough to help on small regions and marks the point
// under the finger with a crosshair.
TEST_F(CanvasViewTest, TheLoupeIsLargeAndMarksThePointUnderTheFinger) {
  Line()->SetCurrentBrush(QStringLiteral("Magnifier"));
  const QPointF at = PageCentre() + QPointF(0, 150);
  Mouse(QEvent::MouseButtonPress, at);
  Frames(3);
  const QImage shown = window.grabWindow();
  Mouse(QEvent::MouseButtonRelease, at);
  Frames(2);
  const qreal dpr = shown.devicePixelRatio();
  const auto rim = [&](int y) { return shown.pixel(QPoint(int(at.x()), y) * dpr) == qRgb(0x6b, 0x2d, 0x5c); };
  // Up from the finger: the loupe's lower rim, then its upper one.
  int y = int(at.y());
  while (y > 0 && !rim(y)) --y;
  const int lower = y;
  while (y > 0 && rim(y)) --y;
  while (y > 0 && !rim(y)) --y;
  const int upper = y;
  ASSERT_GT(lower, 0) << "no loupe over the finger";
  EXPECT_GE(lower - upper, 120) << "the loupe is " << lower - upper << " pixels tall";
  const int middle = (lower + upper) / 2;
  int dark = 0;
  for (int dx = -20; dx <= 20; ++dx) dark += qGray(shown.pixel(QPoint(int(at.x()) + dx, middle) * dpr)) < 80;
  EXPECT_GE(dark, 10) << "a crosshair across the loupe's centre";
}

}  // namespace
