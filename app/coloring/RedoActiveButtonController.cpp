/*
 * Keeps a button in step with a canvas: a press calls Redo, and each historyChanged signal makes
 * Follow recompute whether it can be pressed.
 */
#include "app/coloring/RedoActiveButtonController.h"

#include "engine/core/Log.h"
#include "engine/ui/ButtonRef.h"

namespace app {

void RedoActiveButtonController::Awake() {
  if (!canvas) {
    engine::Log::Error(QStringLiteral("you have to provide link to the Canvas for this component"));
  } else {
    connect(canvas, &DrawingCanvas::historyChanged, this, &RedoActiveButtonController::Follow);
  }
  if (button) engine::ui::ButtonRef(button).OnClick(this, [this] {
      if (canvas) canvas->Redo();
    });
  // Sets the starting state before any signal; without a canvas the button is disabled.
  Follow();
}

void RedoActiveButtonController::Follow() {
  if (button) engine::ui::ButtonRef(button).SetInteractable(canvas && canvas->CanRedo());
}

}  // namespace app
