#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace engine {

// The frame clock every delay, cool-down, time-out and tween reads. A real clock measures the
// time between frames; a manual clock advances only by what a test tells it.
// A real clock also knows when the loop rests (no frame is coming until something wakes it): the
// time spent at rest moves Time on, so waits on time fall due, but it is no frame's DeltaTime, so
// nothing that starts moving on the frame after a rest jumps.
class Clock {
 public:
  enum class Mode { Real, Manual };

  explicit Clock(Mode mode = Mode::Manual);

  Mode GetMode() const { return mode; }

  // Starts a new frame that lasted `unscaledDt` seconds of real time.
  void Advance(double unscaledDt);
  // Starts a new frame on a real clock, measuring the time since the previous one.
  void Tick();
  // Real clock: no frame follows the current one until Wake. Manual clock: nothing.
  void Rest();
  // Real clock at rest: something asks for a frame; the rest ends now (the first call counts).
  void Wake();
  bool IsResting() const { return resting; }

  double Time() const { return time; }
  double DeltaTime() const { return deltaTime; }
  double UnscaledTime() const { return unscaledTime; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime; }
  // The time of something happening between frames (an input event, a routine started by one):
  // the last frame's time, plus on a resting real clock the rest so far, as the next frame will
  // count it. Within a frame, the frame's time.
  double TimeNow() const { return time + RestSoFar() * timeScale; }
  double UnscaledTimeNow() const { return unscaledTime + RestSoFar(); }
  // Real seconds since the current frame began (0 on a manual clock).
  double SecondsSinceTick() const;
  double TimeScale() const { return timeScale; }
  void SetTimeScale(double scale);
  qint64 FrameCount() const { return frameCount; }

  // A long stall (a debugger, a suspended laptop) must not make every timer fire at once.
  static constexpr double MaximumDeltaTime = 0.25;
  // The DeltaTime of a frame after a rest when nothing said when the rest ended (Qt drew a frame
  // by itself): one ordinary frame.
  static constexpr double RestlessFrameSeconds = 1.0 / 60.0;

 private:
  void Move(double restSeconds, double unscaledDt);
  double RestSoFar() const;

  Mode mode;
  QElapsedTimer realTimer;
  qint64 lastTickNs = -1;
  qint64 wokenNs = -1;
  bool resting = false;
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  qint64 frameCount = 0;
};

}  // namespace engine
