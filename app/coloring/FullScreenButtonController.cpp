/*
 * Flips the full-screen flag of the button's window, or of the host item's window when no button
 * is set, and signals the change both on a click and when the window's own state changes.
 */
#include "app/coloring/FullScreenButtonController.h"

#include "engine/ui/ButtonRef.h"

#include <QQuickWindow>

namespace app {

void FullScreenButtonController::Awake() {
  if (button) engine::ui::ButtonRef(button).OnClick(this, [this] { Clicked(); });
}

QWindow* FullScreenButtonController::Window() const {
  QQuickItem* item = button ? button.data() : HostItem();
  return item ? item->window() : nullptr;
}

bool FullScreenButtonController::IsFullScreen() const {
  const QWindow* window = Window();
  return window && window->windowStates().testFlag(Qt::WindowFullScreen);
}

void FullScreenButtonController::Start() {
  // By now the button is in its window, which may have started full screen.
  Watch();
  emit fullScreenChanged();
}

void FullScreenButtonController::Watch() {
  QWindow* window = Window();
  // `watched` keeps a second click from connecting the same window again, which would repeat the
  // signal.
  if (!window || watched == window) return;
  watched = window;
  connect(window, &QWindow::windowStateChanged, this, &FullScreenButtonController::fullScreenChanged);
}

void FullScreenButtonController::Clicked() {
  QWindow* window = Window();
  if (!window) return;
  Watch();
  // XOR changes this one flag, so a maximized flag is still set after two clicks.
  window->setWindowStates(window->windowStates() ^ Qt::WindowFullScreen);
  emit fullScreenChanged();
}

}  // namespace app
