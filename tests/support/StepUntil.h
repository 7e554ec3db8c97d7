#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "engine/core/FrameLoop.h"

namespace engine::testing {

// Steps `loop` one frame of `frame` seconds at a time until `done` holds; false when `realSeconds`
// of wall time passed first. Answers from servers and worker threads come in real time, so a
// little of it passes between frames, and only wall time bounds the wait: on a loaded machine the
// frame clock may run far ahead before they arrive.
inline bool StepUntil(FrameLoop& loop, const std::function<bool()>& done, double realSeconds = 30,
                      double frame = 1.0 / 60.0) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > realSeconds * 1000) return false;
    loop.Step(frame);
    QThread::usleep(500);
  }
  return true;
}

}  // namespace engine::testing
