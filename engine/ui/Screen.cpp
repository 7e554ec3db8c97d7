/*
 * Answers size and full-screen queries from the registered window or, while there is none, from
 * fixed defaults and a remembered flag.
 */
#include "engine/ui/Screen.h"

#include <QPointer>

#include "engine/ui/AppWindow.h"

namespace engine::ui {
namespace {
// The QPointer turns null when the window is destroyed, so later calls fall back to the defaults
// instead of using a dangling pointer.
QPointer<AppWindow>& Current() {
  static QPointer<AppWindow> window;
  return window;
}
bool fullScreenWithoutWindow = false;
}  // namespace

void Screen::SetWindow(AppWindow* window) {
  Current() = window;
}

AppWindow* Screen::Window() {
  return Current();
}

int Screen::Width() {
  return Current() ? Current()->ScreenWidth() : DefaultWidth;
}

int Screen::Height() {
  return Current() ? Current()->ScreenHeight() : DefaultHeight;
}

bool Screen::IsFullScreen() {
  return Current() ? Current()->IsFullScreen() : fullScreenWithoutWindow;
}

void Screen::SetFullScreen(bool fullScreen) {
  if (Current())
    Current()->SetFullScreen(fullScreen);
  else
    fullScreenWithoutWindow = fullScreen;
}

}  // namespace engine::ui
