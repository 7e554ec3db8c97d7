/*
 * Feeds synthetic Qt mouse, wheel, trackpad and key events to an Input and checks the touches and
 * the back key it reports. The fixture's helpers build an event and hand it straight to Inject, so
 * no window takes part. The tests read the touches at once, step the FrameLoop by hand and read
 * them again, because a step is what settles or ends what an event began. NeedsFrame is checked
 * beside them to see that the loop rests when nothing is left to show.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include "engine/core/FrameLoop.h"
#include "engine/ui/Input.h"

using namespace engine;
using namespace engine::ui;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void Mouse(QEvent::Type type, QPointF at) {
    // The two button arguments differ in meaning: the first names the button behind the event, the
    // second what is still held after it, which is nothing on a release.
    QMouseEvent e(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    input.Inject(&e);
  }
  void Wheel(QPointF at, int notches) {
    // Qt measures wheel turns in eighths of a degree and a usual notch is 15 degrees, hence 120;
    // -3 notches give -360. The Control modifier makes this the zoom gesture rather than plain
    // scrolling.
    QWheelEvent e(at, at, {}, QPoint(0, 120 * notches), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    input.Inject(&e);
  }
  // Both touches must exist, so a pinch has to be injected before this is called.
  double Spread() const {
    const QPointF d = input.GetTouch(1).position - input.GetTouch(0).position;
    return std::hypot(d.x(), d.y());
  }

  // Declared before the input that is built on it: members are destroyed in reverse order, so the
  // loop outlives the input.
  FrameLoop loop;
  Input input{loop};
};

}  // namespace

// Each event also asks the loop for the frames that show it, and no more: a finger held still
// costs none.
TEST_F(InputTest, MouseIsOneFingerWithEveryPhaseSeenForAFrame) {
  // Uses up any frame asked for during construction, so that the later true can only come from the
  // press.
  loop.Step();
  EXPECT_FALSE(loop.NeedsFrame());
  Mouse(QEvent::MouseButtonPress, {10, 10});
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(loop.NeedsFrame()) << "held still";
  Mouse(QEvent::MouseMove, {30, 10});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, QPointF(20, 0));
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step();
  EXPECT_FALSE(loop.NeedsFrame());
  Mouse(QEvent::MouseButtonRelease, {30, 10});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  loop.Step();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(loop.NeedsFrame());

  // A tap quicker than a frame still shows Began, then Ended.
  Mouse(QEvent::MouseButtonPress, {5, 5});
  // No step lies between press and release, so the release has to wait its turn: Began stays until
  // the step, and Ended then needs a frame of its own.
  Mouse(QEvent::MouseButtonRelease, {5, 5});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  loop.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(loop.NeedsFrame());
}

TEST_F(InputTest, QuickTapsNearbyCountUp) {
  // Each wait runs before its press. The third tap lies about 6.4 from the second and still
  // counts; the fourth comes too late after 0.5 s, and the fifth lands 200 away, so both start
  // again at 1.
  const struct {
    double wait;
    QPointF at;
    int expected;
  } taps[] = {{0, {100, 100}, 1}, {0.1, {105, 100}, 2}, {0.1, {100, 104}, 3}, {0.5, {100, 100}, 1}, {0.1, {300, 100}, 1}};
  for (const auto& tap : taps) {
    loop.Advance(tap.wait);
    Mouse(QEvent::MouseButtonPress, tap.at);
    EXPECT_EQ(input.GetTouch(0).tapCount, tap.expected);
    Mouse(QEvent::MouseButtonRelease, tap.at);
    // The first step brings the held-back Ended, the second removes the touch, so the next press
    // is touch 0 again.
    loop.Step();
    loop.Step();
  }
}

TEST_F(InputTest, CtrlWheelPinchesTwoFingersAroundTheCursor) {
  Wheel({200, 300}, 1);
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  const double start = Spread();
  loop.Step();
  Wheel({200, 300}, 2);
  EXPECT_GT(Spread(), start) << "wheel up spreads the fingers: zoom in";
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  const QPointF centre = (input.GetTouch(0).position + input.GetTouch(1).position) / 2;
  EXPECT_EQ(centre, QPointF(200, 300));
  loop.Step();
  const double wide = Spread();
  Wheel({200, 300}, -3);
  EXPECT_LT(Spread(), wide);
  loop.Advance(Input::WheelPinchIdleSeconds + 0.05);
  EXPECT_EQ(input.TouchCount(), 0) << "the pinch ends once the wheel rests";
  EXPECT_FALSE(loop.NeedsFrame());

  // However long the wheel turns one way, every frame shows the fingers going that way.
  for (int direction : {1, -1})
    for (int notch = 0; notch < 80; ++notch) {
      Wheel({200, 300}, direction);
      const Touch a = input.GetTouch(0), b = input.GetTouch(1);
      // A position less its delta is where that finger was before, so this is the previous gap
      // between the fingers and `now` the present one.
      const QPointF before = (b.position - b.deltaPosition) - (a.position - a.deltaPosition);
      const QPointF now = b.position - a.position;
      ASSERT_EQ(std::hypot(now.x(), now.y()) > std::hypot(before.x(), before.y()), direction > 0) << "notch " << notch;
      loop.Step();
    }
}

TEST_F(InputTest, ATrackpadPinchIsTheSameTwoFingers) {
  const auto pinch = [this](double value) {
    QNativeGestureEvent e(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(150, 80),
                          QPointF(150, 80), QPointF(150, 80), value, QPointF(), 0);
    return input.Inject(&e);
  };
  ASSERT_TRUE(pinch(0.1));
  ASSERT_EQ(input.TouchCount(), 2);
  const double start = Spread();
  loop.Step();
  pinch(0.5);
  // The value is a change of scale, so 0.5 multiplies the spread by 1.5. The later -0.5 halves
  // that to 0.75 of the start: steps multiply, they do not add up.
  EXPECT_NEAR(Spread(), start * 1.5, 0.01) << "the fingers spread as the trackpad's scale grows";
  EXPECT_EQ((input.GetTouch(0).position + input.GetTouch(1).position) / 2, QPointF(150, 80));
  loop.Step();
  pinch(-0.5);
  EXPECT_NEAR(Spread(), start * 0.75, 0.01);
  QNativeGestureEvent rotate(Qt::RotateNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(), QPointF(),
                             QPointF(), 10, QPointF(), 0);
  EXPECT_FALSE(input.Inject(&rotate));
  loop.Advance(Input::WheelPinchIdleSeconds + 0.05);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
  // The spy must be connected before the key is injected, or it would miss the signal.
  QSignalSpy back(&input, &Input::backPressed);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  input.Inject(&press);
  EXPECT_TRUE(input.BackKeyDown());
  EXPECT_EQ(back.count(), 1);
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step();
  EXPECT_FALSE(input.BackKeyDown());
  EXPECT_FALSE(loop.NeedsFrame());
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  EXPECT_FALSE(input.Inject(&other));
}
