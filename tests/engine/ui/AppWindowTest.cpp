/*
 * Follows the application window from command line to display: arguments become options, options
 * become window and screen sizes, and a frame loop running in real time drives the drawing. The
 * timing tests share ShownWindow, which ties a loop, a window and a routine owner together. It has
 * to settle before frames are counted, because showing a window draws frames of its own. After
 * that, frame counts are compared with wall-clock time, so these tests need a window that is
 * really exposed and take seconds to run.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/AppWindow.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Tween.h"

using engine::ui::AppWindow;
using engine::ui::Screen;

namespace {

// The frame number is written only after the wait, so a caller that starts it at -1 can tell when
// the routine has resumed. It is written through a reference, so the variable has to outlive the
// routine.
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
    // Rows that leave this out get the default QSize, -1 by -1, which equals the fallback used
    // below for an option that was not given.
    QSize window = {};
  } cases[] = {
      {{"plumvale"}, 0, false, false},
      {{"plumvale", "--screen-height", "1280"}, 1280, false, false},
      {{"plumvale", "--screen-height=800", "--full-screen"}, 800, true, false},
      {{"plumvale", "--screen-height", "tall"}, 0, false, true},
      {{"plumvale", "--screen-height"}, 0, false, true},
      {{"plumvale", "--screen-height", "5"}, 0, false, true},
      {{"plumvale", "--window-size", "1280x800"}, 0, false, false, {1280, 800}},
      {{"plumvale", "--window-size=360x640"}, 0, false, false, {360, 640}},
      {{"plumvale", "--window-size", "1280"}, 0, false, true},
      {{"plumvale", "--window-size", "100x100"}, 0, false, true},
      {{"plumvale", "--window-size", "wide x tall"}, 0, false, true},
  };
  for (const auto& c : cases) {
    const auto options = AppWindow::ParseArguments(c.args);
    // A rejected value must leave its option unset as well as report an error: for a height of 5
    // this expects 0, not 5.
    EXPECT_EQ(options.screenHeight.value_or(0), c.height) << c.args.join(' ').toStdString();
    EXPECT_EQ(options.windowSize.value_or(QSize()), c.window) << c.args.join(' ').toStdString();
    EXPECT_EQ(options.fullScreen, c.fullScreen);
    EXPECT_EQ(!options.error.isEmpty(), c.error);
  }
}

TEST(AppWindowTest, PhoneShapedByDefaultAndSizedByScreenHeight) {
  {
    AppWindow window;
    EXPECT_EQ(window.size(), QSize(540, 960));
    // Screen counts device pixels while the window size does not: at a pixel ratio of 2 the window
    // stays 540 by 960 and the screen height is 1920.
    EXPECT_EQ(Screen::Height(), int(960 * window.devicePixelRatio()));
    EXPECT_EQ(window.Root()->size(), QSizeF(540, 960));
  }
  AppWindow::Options options;
  options.screenHeight = 1280;
  AppWindow tall(options);
  EXPECT_EQ(Screen::Height(), 1280);
  // The width follows from the phone shape: 1280 * 540 / 960 = 720.
  EXPECT_EQ(Screen::Width(), 720);
  // The screen height of 1280 is still set, so this also shows that an explicit window size wins
  // over it.
  options.windowSize = QSize(1280, 800);
  AppWindow landscape(options);
  EXPECT_EQ(landscape.size(), QSize(1280, 800));
  EXPECT_EQ(landscape.Root()->size(), QSizeF(1280, 800));
  tall.show();
  Screen::SetFullScreen(true);
  EXPECT_TRUE(Screen::IsFullScreen());
  Screen::SetFullScreen(false);
  EXPECT_FALSE(Screen::IsFullScreen());
}

namespace {

// A real loop driving a shown window, settled: resting, and Qt has drawn what showing it takes.
struct ShownWindow {
  ShownWindow() {
    owner.Wake();
    window.Drive(&loop);
    window.show();
  }
  // Waits in two stages of up to 10 seconds each, and returns false if either runs out. The first
  // needs an exposed window and at least one driven frame, since a window that has not started
  // drawing would look just as quiet as one at rest.
  bool Settle() {
    if (!QTest::qWaitFor([&] { return window.isExposed() && window.FramesDriven() > 0; }, 10000)) return false;
    return QTest::qWaitFor(
        [&] {
          // The count is taken before qWait, which keeps processing events, so a frame still
          // pending is drawn within the 300 ms and makes this round fail.
          const qint64 before = window.FramesDriven();
          QTest::qWait(300);
          return loop.GetClock().IsResting() && window.FramesDriven() == before;
        },
        10000);
  }

  // Members are destroyed in reverse order, so the owner and the window go before the loop whose
  // address the window was given.
  engine::FrameLoop loop{engine::Clock::Mode::Real};
  AppWindow window;
  engine::Component owner;
};

}  // namespace

// The app at rest: the window draws nothing while nothing changes, and a routine waiting five
// seconds on the frame clock is resumed on time with no input at all.
TEST(AppWindowTest, AtRestDrawsNoFrameAndATimedWaitWakesItOnTime) {
  ShownWindow shown;
  ASSERT_TRUE(shown.Settle());
  const qint64 settled = shown.window.FramesDriven();
  QTest::qWait(1000);
  EXPECT_EQ(shown.window.FramesDriven(), settled) << "an untouched window draws nothing";

  qint64 resumedAtFrame = -1;
  QElapsedTimer waited;
  waited.start();
  (void)shown.owner.StartRoutine(WaitThenNote(5, resumedAtFrame));
  ASSERT_TRUE(QTest::qWaitFor([&] { return resumedAtFrame >= 0; }, 15000)) << "never resumed";
  // Together the two bounds accept 4995 to 6499 ms.
  EXPECT_GE(waited.elapsed(), 5000 - 5);
  EXPECT_LT(waited.elapsed(), 5000 + 1500);
  // Drawing at 60 Hz through the five seconds would add about 300 frames.
  EXPECT_LE(shown.window.FramesDriven() - settled, 2) << "woken once, not kept drawing";
}

// While something moves the window draws, one frame per display refresh at most, never two
// back to back; once it stops, the window rests.
TEST(AppWindowTest, WhileATweenPlaysFramesComeAtMostOncePerRefresh) {
  ShownWindow shown;
  ASSERT_TRUE(shown.Settle());
  // A screen reporting less than 1 Hz counts as 60 Hz, about 16.7 ms a frame; dividing by a rate
  // of 0 would make the period infinite.
  const double refresh = 1.0 / (shown.window.screen()->refreshRate() >= 1 ? shown.window.screen()->refreshRate() : 60);
  std::vector<double> starts;
  QElapsedTimer clock;
  clock.start();
  // Times are taken as each frame finishes, in seconds, so the gaps below run from finish to
  // finish.
  QObject::connect(&shown.loop, &engine::FrameLoop::frameFinished, &shown.loop,
                   [&] { starts.push_back(double(clock.nsecsElapsed()) / 1e9); });
  QQuickItem item(shown.window.Root());
  bool done = false;
  engine::ui::Tween::MoveX(&item, 100, 1.0)->OnComplete([&] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  const double took = double(clock.nsecsElapsed()) / 1e9;
  ASSERT_GE(starts.size(), 2u);
  // For a span of one second at 60 Hz the limit is 62 frames.
  EXPECT_LE(double(starts.size()), took / refresh + 2) << "more frames than the display shows";
  double closest = 1;
  for (size_t i = 1; i < starts.size(); ++i) closest = std::min(closest, starts[i] - starts[i - 1]);
  // At 60 Hz the smallest gap accepted is about 14.7 ms.
  EXPECT_GE(closest, refresh - 0.002) << "two frames back to back";
  ASSERT_TRUE(shown.Settle()) << "the window rests once the tween is over";
}
