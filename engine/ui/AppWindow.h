#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <optional>

namespace engine {
class FrameLoop;
}

namespace engine::ui {

class Input;

// The app's window: phone-shaped (540 × 960 logical pixels) and resizable, its height in physical
// pixels being the screen height the app sizes things by (`--screen-height N` sets it, keeping
// the 9:16 shape; `--full-screen` starts full screen). It drives the frame loop once per rendered
// frame and asks for the next frame every time, since Qt Quick would otherwise stop rendering
// while nothing moves; while the window cannot render (hidden, minimised) a timer keeps the loop going.
class AppWindow : public QQuickWindow {
  Q_OBJECT

 public:
  struct Options {
    std::optional<int> screenHeight;  // physical pixels
    bool fullScreen = false;
    QString error;  // a bad option: the reason
  };
  static Options ParseArguments(const QStringList& arguments);

  AppWindow();
  explicit AppWindow(const Options& options);
  ~AppWindow() override;

  // The item scenes are loaded into (give it to SceneManager); it always fills the window.
  QQuickItem* Root() const { return root; }
  // Starts stepping `loop` (a real-clock loop) every frame, with an Input watching this window.
  void Drive(FrameLoop* loop);
  Input* GetInput() const { return input; }

  int ScreenWidth() const;
  int ScreenHeight() const;
  bool IsFullScreen() const { return visibility() == QWindow::FullScreen; }
  void SetFullScreen(bool fullScreen);

 private:
  void Frame();

  QQuickItem* root;
  QPointer<FrameLoop> loop;
  Input* input = nullptr;
  QTimer idleTimer;
  QElapsedTimer sinceFrame;
};

}  // namespace engine::ui
