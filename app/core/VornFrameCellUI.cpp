/*
 * Choosing a cell fades the frame layer in and puts the cell's texture on it, keeping the layer's
 * current rectangle and pivot. The toggle calls are passed on to `btn`.
 */
#include "app/core/VornFrameCellUI.h"

#include "engine/gfx/Sprite.h"
#include "engine/ui/ImageRef.h"
#include "engine/ui/ToggleRef.h"
#include "engine/ui/Tween.h"

namespace app {

void VornFrameCellUI::ImageClicked(bool) {
  if (!frameImage) return;
  using engine::ui::Tween;
  Tween::KillTweensOf(frameImage);
  // Unscaled time lets the fade run even when the game's time scale is slowed or stopped.
  Tween::Fade(frameImage, 1.0, FadeSeconds)->SetTime(Tween::Time::Unscaled);
  const engine::ui::ImageRef frame(frameImage);
  const engine::Sprite current = frame.Sprite();
  const engine::Sprite picture = engine::ui::ImageRef(mainImage).Sprite();
  // By now the fade-in has started, so a cell without a picture still shows the layer with its
  // earlier sprite.
  if (picture.IsNull()) return;
  // A frame layer with no sprite yet takes the whole picture.
  if (current.IsNull())
    frame.SetSprite(engine::Sprite::WholeTexture(picture.GetTexture()));
  else
    frame.SetSprite(engine::Sprite(picture.GetTexture(), current.Rect(), current.Pivot()));
}

void VornFrameCellUI::TurnAllTogglesOff() { engine::ui::ToggleRef(btn).TurnGroupOff(); }

void VornFrameCellUI::ToggleToggle(bool state) { engine::ui::ToggleRef(btn).SetOn(state); }

}  // namespace app
