/*
 * The first press starts a countdown of `doubleClickThreshold` seconds; a second press while it
 * runs stops it and emits doubleClick. If the time runs out instead, the routine itself restores
 * the first-press state.
 */
#include "app/core/MirelDoubleClick.h"

#include "engine/core/FrameLoop.h"

namespace app {

void MirelDoubleClick::OnPointerDown() {
  if (isFirstClick) {
    isFirstClick = false;
    countDown = StartRoutine(CountDown());
    return;
  }
  if (!isDoubleClickActivated) return;
  isFirstClick = true;
  isDoubleClickActivated = false;
  if (countDown) StopRoutine(countDown);
  countDown = 0;
  emit doubleClick();
}

engine::Routine MirelDoubleClick::CountDown() {
  isDoubleClickActivated = true;
  double remaining = doubleClickThreshold;
  while (remaining > 0) {
    co_await engine::NextFrame{};
    remaining -= Loop()->GetClock().DeltaTime();
  }
  isDoubleClickActivated = false;
  isFirstClick = true;
  countDown = 0;
}

}  // namespace app
