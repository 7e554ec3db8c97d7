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

void FullScreenButtonController::Clicked() {
  QWindow* window = Window();
  if (!window) return;
  if (watched != window) {
    watched = window;
    connect(window, &QWindow::windowStateChanged, this, &FullScreenButtonController::fullScreenChanged);
  }
  window->setWindowStates(window->windowStates() ^ Qt::WindowFullScreen);
  emit fullScreenChanged();
}

}  // namespace app
