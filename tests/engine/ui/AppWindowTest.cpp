#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/AppWindow.h"
#include "engine/ui/Screen.h"

using engine::ui::AppWindow;
using engine::ui::Screen;

namespace {

engine::Routine WaitThenNote(double seconds, qint64& resumedAtFrame) {
  co_await engine::Seconds{seconds};
  resumedAtFrame = engine::FrameLoop::Current()->GetClock().FrameCount();
}

}  // namespace

TEST(AppWindowTest, ParsesScreenOptions) {
  const struct {
    QStringList args;
    int height;
    bool fullScreen;
    bool error;
  } cases[] = {
      {{"plumvale"}, 0, false, false},
      {{"plumvale", "--screen-height", "1280"}, 1280, false, false},
      {{"plumvale", "--screen-height=800", "--full-screen"}, 800, true, false},
      {{"plumvale", "--screen-height", "tall"}, 0, false, true},
      {{"plumvale", "--screen-height"}, 0, false, true},
      {{"plumvale", "--screen-height", "5"}, 0, false, true},
  };
  for (const auto& c : cases) {
    const auto options = AppWindow::ParseArguments(c.args);
    EXPECT_EQ(options.screenHeight.value_or(0), c.height) << c.args.join(' ').toStdString();
    EXPECT_EQ(options.fullScreen, c.fullScreen);
    EXPECT_EQ(!options.error.isEmpty(), c.error);
  }
}

TEST(AppWindowTest, PhoneShapedByDefaultAndSizedByScreenHeight) {
  {
    AppWindow window;
    EXPECT_EQ(window.size(), QSize(540, 960));
    EXPECT_EQ(Screen::Height(), int(960 * window.devicePixelRatio()));
    EXPECT_EQ(window.Root()->size(), QSizeF(540, 960));
  }
  AppWindow::Options options;
  options.screenHeight = 1280;
  AppWindow tall(options);
  EXPECT_EQ(Screen::Height(), 1280);
  EXPECT_EQ(Screen::Width(), 720);
  tall.show();
  Screen::SetFullScreen(true);
  EXPECT_TRUE(Screen::IsFullScreen());
  Screen::SetFullScreen(false);
  EXPECT_FALSE(Screen::IsFullScreen());
}

// The app at rest: the window draws nothing while nothing changes, and a routine waiting five
// seconds on the frame clock is resumed on time with no input at all.
TEST(AppWindowTest, AtRestDrawsNoFrameAndATimedWaitWakesItOnTime) {
  engine::FrameLoop loop(engine::Clock::Mode::Real);
  AppWindow window;
  engine::Component owner;
  owner.Initialize();
  window.Drive(&loop);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isExposed() && window.FramesDriven() > 0; }, 10000));
  // Settled: resting, and Qt has drawn what showing the window takes.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const qint64 before = window.FramesDriven();
        QTest::qWait(300);
        return loop.GetClock().IsResting() && window.FramesDriven() == before;
      },
      10000));
  const qint64 settled = window.FramesDriven();
  QTest::qWait(1000);
  EXPECT_EQ(window.FramesDriven(), settled) << "an untouched window draws nothing";

  qint64 resumedAtFrame = -1;
  QElapsedTimer waited;
  waited.start();
  (void)owner.StartRoutine(WaitThenNote(5, resumedAtFrame));
  ASSERT_TRUE(QTest::qWaitFor([&] { return resumedAtFrame >= 0; }, 15000)) << "never resumed";
  EXPECT_GE(waited.elapsed(), 5000 - 5);
  EXPECT_LT(waited.elapsed(), 5000 + 1500);
  EXPECT_LE(window.FramesDriven() - settled, 2) << "woken once, not kept drawing";
}
