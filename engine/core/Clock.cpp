/*
 * Turns elapsed real time, or steps passed in by a caller, into scaled and unscaled frame times.
 * Tick and Advance both end in Move, which alone changes the totals; Rest and Wake only mark how
 * the gap before the next Tick splits into rest and frame.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

Clock::Clock(Mode mode) : mode(mode) {
  realTimer.start();
}

void Clock::Advance(double unscaledDt) {
  Move(0, unscaledDt);
}

void Clock::Move(double restSeconds, double unscaledDt) {
  // Only the frame part is capped: on a real clock a 3 s frame counts as 0.25 s, while a 3 s rest
  // counts in full.
  unscaledDt = std::clamp(unscaledDt, 0.0, mode == Mode::Real ? MaximumDeltaTime : 1e9);
  restSeconds = std::max(0.0, restSeconds);
  unscaledDeltaTime = unscaledDt;
  deltaTime = unscaledDt * timeScale;
  unscaledTime += restSeconds + unscaledDt;
  time += (restSeconds + unscaledDt) * timeScale;
  ++frameCount;
}

void Clock::Tick() {
  const qint64 now = realTimer.nsecsElapsed();
  if (lastTickNs < 0) {
    lastTickNs = now;
    resting = false;
    wokenNs = -1;
    Move(0, 0);
    return;
  }
  double rest = 0;
  double dt = double(now - lastTickNs) / 1e9;
  if (resting) {
    const qint64 restlessNs = qint64(RestlessFrameSeconds * 1e9);
    // Without a Wake, a tick 2 s after the last one gives about 1.983 s of rest and a dt of 0.017
    // s.
    const qint64 woken = wokenNs >= 0 ? wokenNs : std::max(lastTickNs, now - restlessNs);
    rest = double(woken - lastTickNs) / 1e9;
    dt = double(now - woken) / 1e9;
  }
  lastTickNs = now;
  resting = false;
  wokenNs = -1;
  Move(rest, dt);
}

void Clock::Rest() {
  if (mode != Mode::Real) return;
  resting = true;
  wokenNs = -1;
}

void Clock::Wake() {
  if (mode != Mode::Real || !resting || wokenNs >= 0) return;
  wokenNs = realTimer.nsecsElapsed();
}

double Clock::RestSoFar() const {
  if (mode != Mode::Real || !resting || lastTickNs < 0) return 0;
  const qint64 end = wokenNs >= 0 ? wokenNs : realTimer.nsecsElapsed();
  return double(end - lastTickNs) / 1e9;
}

double Clock::SecondsSinceTick() const {
  if (mode != Mode::Real || lastTickNs < 0) return 0;
  return double(realTimer.nsecsElapsed() - lastTickNs) / 1e9;
}

void Clock::SetTimeScale(double scale) {
  timeScale = std::max(0.0, scale);
}

}  // namespace engine
