// The colouring screen laid out at phone, tablet and desktop sizes, upright and in landscape, by
// resizing one live window as a turned phone or a dragged window edge would: every button stays
// whole, inside the window, clear of the others and at least 48 units square, tools that do not
// fit fold into "More", and the page is the largest square the bars leave. Run again under
// QT_SCALE_FACTOR=3 (its own CTest entry) it lays out the high-density phone as Qt scales it.
#include "DrawingSceneFixture.h"

#include <QQuickWindow>

#include "engine/ui/Theme.h"

using namespace app;

namespace {

using DrawingLayoutTest = app::testing::DrawingSceneFixture;


const char* const TopAndSwatchButtons[] = {"homeButton",     "undoButton", "redoButton",    "fullScreenButton",
                                           "resetButton",    "doneButton", "addColorButton", "recentButton",
                                           "paletteChooserButton"};
const char* const Tools[] = {"fillTool",       "swipeTool", "eraserTool",  "magnifierTool",
                             "colorWheelTool", "musicTool", "tutorialTool"};
const char* const Bars[] = {"topBar", "sliderRow", "swatchBar", "paletteChooser", "toolBar"};

QRectF InWindow(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
// More than a rounding error in common: neighbours that touch do not overlap.
bool Overlap(const QRectF& a, const QRectF& b) {
  const QRectF common = a.intersected(b);
  return common.width() > 0.5 && common.height() > 0.5;
}

TEST_F(DrawingLayoutTest, EveryButtonFitsAndThePageIsTheLargestSquareLeft) {
  // A few coloured regions, so that the pictures show a page being coloured.
  const auto regions = RegionCentres(5);
  for (size_t i = 0; i < regions.size(); ++i) {
    Colors()->VisibleToggles()[qsizetype(i * 3 % Colors()->VisibleToggles().size())]->SwitchOn();
    TapPage(regions[i]);
  }

  // Sizes in device pixels at a pixel ratio: phones, a high-density phone, a tablet upright, a
  // turned phone, a laptop and a desktop. At ratio 1 every row runs, the high-density phone as a
  // window of its device pixels; under a scale factor only the rows of that ratio.
  struct Size {
    int width, height;
    double ratio;
  };
  const Size sizes[] = {{360, 640, 1},   {540, 960, 1},  {1080, 1920, 3},  {800, 1280, 1},
                        {640, 360, 1},   {1280, 800, 1}, {1920, 1080, 1}};
  const double ratio = window.devicePixelRatio();
  const double fingerSize = 48 * engine::ui::Theme::Get().Unit();
  for (const Size row : sizes) {
    if (ratio != 1 && row.ratio != ratio) continue;
    const Size size{int(std::lround(row.width / ratio)), int(std::lround(row.height / ratio)), ratio};
    const QString name = QStringLiteral("%1x%2%3").arg(row.width).arg(row.height).arg(ratio != 1 ? QStringLiteral("@%1x").arg(ratio) : QString());
    SCOPED_TRACE(name.toStdString());
    window.resize(size.width, size.height);
    // The new layout within two frames.
    Frames(2);
    const QRectF screen(0, 0, size.width, size.height);
    const bool landscape = size.width > size.height;

    std::vector<QQuickItem*> shown;
    const auto check = [&](QQuickItem* button, const char* name) {
      const QRectF r = InWindow(button);
      EXPECT_TRUE(screen.contains(r)) << name << " is not inside the window";
      EXPECT_GE(r.width(), fingerSize - 1e-6) << name;
      EXPECT_GE(r.height(), fingerSize - 1e-6) << name;
      for (QQuickItem* other : shown)
        EXPECT_FALSE(Overlap(r, InWindow(other))) << name << " overlaps " << other->objectName().toStdString();
      shown.push_back(button);
    };
    for (const char* name : TopAndSwatchButtons) {
      auto* button = Find<QQuickItem>(name);
      ASSERT_TRUE(button && button->isVisible()) << name;
      check(button, name);
    }
    std::vector<const char*> folded;
    for (const char* name : Tools) {
      auto* tool = Find<QQuickItem>(name);
      ASSERT_TRUE(tool) << name;
      if (tool->isVisible())
        check(tool, name);
      else
        folded.push_back(name);
    }
    auto* more = Find<QQuickItem>("moreTools");
    ASSERT_TRUE(more);
    EXPECT_EQ(more->isVisible(), !folded.empty()) << "\"More\" shows exactly when tools are folded";
    if (!folded.empty()) {
      check(more, "moreTools");
      Tap(more);
      for (const char* name : folded) {
        auto* tool = Find<QQuickItem>(name);
        EXPECT_TRUE(tool->isVisible()) << name << " is in the open \"More\" column";
        check(tool, name);
      }
      Screenshot(QStringLiteral("coloring-%1-more.png").arg(name));
      Tap(more);
      for (const char* name : folded) EXPECT_FALSE(Find<QQuickItem>(name)->isVisible()) << name;
    }

    // What the bars and the banner leave: beside them in landscape, between them upright.
    const double banner = Find<QQuickItem>("drawingScreen")->property("bannerSpace").toDouble();
    double freeWidth = size.width, freeHeight = size.height - banner;
    for (const char* bar : Bars) {
      auto* item = Find<QQuickItem>(bar);
      ASSERT_TRUE(item) << bar;
      const QRectF r = InWindow(item);
      if (landscape)
        freeWidth = std::min(freeWidth, r.left());
      else
        freeHeight -= r.height();
    }
    auto* page = Find<QQuickItem>("pageCard");
    const QRectF p = InWindow(page);
    EXPECT_EQ(p.width(), p.height()) << "the page is square";
    EXPECT_GE(p.width(), 0.8 * std::min(freeWidth, freeHeight)) << "free " << freeWidth << "x" << freeHeight;
    EXPECT_TRUE(screen.contains(p));
    for (QQuickItem* button : shown)
      EXPECT_FALSE(Overlap(p, InWindow(button))) << button->objectName().toStdString() << " covers the page";
    for (const char* bar : Bars) EXPECT_FALSE(Overlap(p, InWindow(Find<QQuickItem>(bar)))) << bar << " covers the page";

    Screenshot(QStringLiteral("coloring-%1.png").arg(name));

    // The colour wheel's card and its buttons keep inside the window, short ones included.
    Ui()->ColorWheelPressed();
    Frames(12);
    EXPECT_TRUE(screen.contains(InWindow(Find<QQuickItem>("wheelCard"))));
    EXPECT_TRUE(screen.contains(InWindow(Find<QQuickItem>("addWheelColorButton"))));
    EXPECT_GT(Find<QQuickItem>("colorWheel")->width(), 100);
    engine::ui::UIScreenManager::Instance()->Hide(QStringLiteral("Color Palette"), QStringLiteral("Drawing"),
                                                  engine::ui::Animation::Instant);
    Frames(2);
  }
}

}  // namespace
