#pragma once

namespace engine::ui {

class AppWindow;

// The size of the screen in physical pixels and the full-screen switch, as the app's screens
// read them. On the desktop the "screen" is the app's window; without one it is a 540 × 960 phone.
class Screen {
 public:
  static int Width();
  static int Height();
  static bool IsFullScreen();
  static void SetFullScreen(bool fullScreen);

  // Called by AppWindow.
  static void SetWindow(AppWindow* window);
  static AppWindow* Window();

  static constexpr int DefaultWidth = 540;
  static constexpr int DefaultHeight = 960;
};

}  // namespace engine::ui
