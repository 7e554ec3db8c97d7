/*
 * Runs tweens on a bare QQuickItem and checks the values they set, when they report completion and
 * when they free themselves. The Tween calls are given no loop, yet advancing the fixture's
 * FrameLoop moves them, so time passes only when a test says so.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>

#include "engine/core/FrameLoop.h"
#include "engine/ui/Tween.h"

using namespace engine;
using engine::ui::Tween;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  FrameLoop loop;
  QQuickItem item;
};

}  // namespace

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
  int completed = 0;
  // Held in a QPointer because the tween deletes itself once finished; a plain pointer would
  // dangle.
  QPointer<Tween> tween = Tween::Move(&item, {100, 50}, 1.0)->OnComplete([&] { ++completed; });
  loop.Advance(0.5);
  EXPECT_TRUE(loop.NeedsFrame()) << "a playing tween keeps the loop awake";
  EXPECT_NEAR(item.x(), 50, 2);
  EXPECT_NEAR(item.y(), 25, 1);
  // Goes to 1.1 s, past the end, and the item must still land exactly on its target.
  loop.Advance(0.6);
  EXPECT_DOUBLE_EQ(item.x(), 100);
  EXPECT_DOUBLE_EQ(item.y(), 50);
  EXPECT_EQ(completed, 1);
  loop.Step();
  EXPECT_TRUE(tween.isNull()) << "a finished tween frees itself";
  EXPECT_FALSE(loop.NeedsFrame()) << "and lets the loop rest";
}

TEST_F(TweenTest, SpeedBasedTweensTakeDistanceOverSpeed) {
  // Once speed-based, the last number is units per second: 300 at 100 per second takes 3 s.
  QPointer<Tween> tween = Tween::MoveX(&item, 300, 100)->SetSpeedBased();
  EXPECT_DOUBLE_EQ(tween->Duration(), 3.0);
  loop.Advance(1.5);
  EXPECT_NEAR(item.x(), 150, 2);
  loop.Advance(1.6);
  EXPECT_DOUBLE_EQ(item.x(), 300);
}

TEST_F(TweenTest, EndlessYoyoGoesBackAndForth) {
  QPointer<Tween> tween = Tween::Fade(&item, 0, 1.0)->SetLoops(Tween::Forever, Tween::Loop::Yoyo);
  loop.Advance(1.0);
  EXPECT_NEAR(item.opacity(), 0, 0.02);
  loop.Advance(0.5);
  EXPECT_NEAR(item.opacity(), 0.5, 0.03);
  loop.Advance(0.5);
  EXPECT_NEAR(item.opacity(), 1, 0.02);
  // Brings the total to 12.25 s. Twelve legs of 1 s end back at opacity 1, and a quarter of the
  // next fade leaves 0.75.
  loop.Advance(10.25);
  EXPECT_FALSE(tween.isNull());
  EXPECT_NEAR(item.opacity(), 0.75, 0.03) << "still looping after many legs";
}

TEST_F(TweenTest, StopsByItselfWhenTheTargetIsGone) {
  auto* doomed = new QQuickItem;
  bool completed = false;
  QPointer<Tween> tween = Tween::Scale(doomed, 2, 1.0)->OnComplete([&] { completed = true; });
  loop.Advance(0.3);
  delete doomed;
  loop.Advance(1.0);
  EXPECT_TRUE(tween.isNull());
  EXPECT_FALSE(completed);
}

// Reaching the end value can make its watcher kill the tween (a handler on the property, say):
// it was stopped, so it must not report that it completed.
TEST_F(TweenTest, KilledWhileSettingItsEndValueDoesNotComplete) {
  int completed = 0;
  QObject::connect(&item, &QQuickItem::xChanged, &item, [this] {
    if (item.x() >= 100) Tween::KillTweensOf(&item);
  });
  QPointer<Tween> tween = Tween::MoveX(&item, 100, 0.5)->OnComplete([&] { ++completed; });
  // The signal shares the callback's counter, so a count of 0 rules out both reports.
  QObject::connect(tween, &Tween::completed, &item, [&] { ++completed; });
  loop.Advance(1.0);
  EXPECT_DOUBLE_EQ(item.x(), 100);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(tween.isNull());
}

TEST_F(TweenTest, PauseResumeKillAndUnscaledTime) {
  // At half speed, 0.5 s on the clock takes 1 s of real time, so the scaled tween is halfway when
  // the unscaled one is done.
  loop.GetClock().SetTimeScale(0.5);
  Tween* scaled = Tween::Property(&item, "width", 100, 1.0);
  QQuickItem other;
  Tween::Property(&other, "width", 100, 1.0)->SetTime(Tween::Time::Unscaled);
  loop.Advance(0.5);  // clock time: half of the real time passed
  EXPECT_NEAR(item.width(), 50, 2);
  EXPECT_NEAR(other.width(), 100, 0.01) << "unscaled: one real second passed";

  scaled->Pause();
  loop.Advance(0.5);
  EXPECT_NEAR(item.width(), 50, 2);
  EXPECT_FALSE(loop.NeedsFrame()) << "a paused tween lets the loop rest";
  scaled->Resume();
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step(0.2);
  EXPECT_GT(item.width(), 52);

  // Killing with Complete jumps to the end value and returns how many tweens were stopped; the
  // second call finds none.
  EXPECT_EQ(Tween::KillTweensOf(&item, Tween::Kill::Complete), 1);
  EXPECT_DOUBLE_EQ(item.width(), 100);
  EXPECT_EQ(Tween::KillTweensOf(&item), 0);
}

TEST_F(TweenTest, RefusesPropertiesThatAreNotNumbers) {
  item.setObjectName("x");
  // A refusal is a null pointer, so chaining a setter onto the call is only right for a property
  // known to be numeric.
  EXPECT_EQ(Tween::Property(&item, "objectName", 1, 1), nullptr);
  EXPECT_EQ(Tween::Property(&item, "noSuchThing", 1, 1), nullptr);
}
