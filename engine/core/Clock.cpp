#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

Clock::Clock(Mode mode) : mode(mode) {
  realTimer.start();
}

void Clock::Advance(double unscaledDt) {
  unscaledDt = std::clamp(unscaledDt, 0.0, mode == Mode::Real ? MaximumDeltaTime : 1e9);
  unscaledDeltaTime = unscaledDt;
  deltaTime = unscaledDt * timeScale;
  unscaledTime += unscaledDt;
  time += deltaTime;
  ++frameCount;
}

void Clock::Tick() {
  const qint64 now = realTimer.nsecsElapsed();
  const double dt = lastTickNs < 0 ? 0.0 : double(now - lastTickNs) / 1e9;
  lastTickNs = now;
  Advance(dt);
}

void Clock::SetTimeScale(double scale) {
  timeScale = std::max(0.0, scale);
}

}  // namespace engine
