#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace engine {

// The frame clock every delay, cool-down, time-out and tween reads. A real clock measures the
// time between frames; a manual clock advances only by what a test tells it.
class Clock {
 public:
  enum class Mode { Real, Manual };

  explicit Clock(Mode mode = Mode::Manual);

  Mode GetMode() const { return mode; }

  // Starts a new frame that lasted `unscaledDt` seconds of real time.
  void Advance(double unscaledDt);
  // Starts a new frame on a real clock, measuring the time since the previous one.
  void Tick();

  double Time() const { return time; }
  double DeltaTime() const { return deltaTime; }
  double UnscaledTime() const { return unscaledTime; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime; }
  double TimeScale() const { return timeScale; }
  void SetTimeScale(double scale);
  qint64 FrameCount() const { return frameCount; }

  // A long stall (a debugger, a suspended laptop) must not make every timer fire at once.
  static constexpr double MaximumDeltaTime = 0.25;

 private:
  Mode mode;
  QElapsedTimer realTimer;
  qint64 lastTickNs = -1;
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  qint64 frameCount = 0;
};

}  // namespace engine
