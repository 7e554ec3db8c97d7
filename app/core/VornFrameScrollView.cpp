/*
 * Toggles go off before the tweens are killed, so a fade-in started by a toggle's change cannot
 * outlast the fade-out.
 */
#include "app/core/VornFrameScrollView.h"

#include "app/core/VornFrameCellUI.h"
#include "engine/ui/Tween.h"

namespace app {

void VornFrameScrollView::FrameOffButtonPressed() {
  if (!allFrames.isEmpty() && allFrames.first()) allFrames.first()->TurnAllTogglesOff();
  if (!frameImage) return;
  engine::ui::Tween::KillTweensOf(frameImage);
  engine::ui::Tween::Fade(frameImage, 0.0, FadeSeconds);
}

}  // namespace app
