/*
 * Requests full screen at start if `fullScreen` is set; otherwise leaves the window alone.
 */
#include "app/core/VornGameManager.h"

#include "engine/ui/Screen.h"

namespace app {

void VornGameManager::Start() {
  if (fullScreen) engine::ui::Screen::SetFullScreen(true);
}

}  // namespace app
