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
// the 9:16 shape; `--full-screen` starts full screen). It steps the frame loop once per rendered
// frame and renders only the frames the loop asks for (and those Qt Quick draws by itself), never
// more than one per display refresh; while the window cannot render (hidden, minimised) it steps
// the loop without drawing.
class AppWindow : public QQuickWindow {
  Q_OBJECT

 public:
  struct Options {
    std::optional<int> screenHeight;  // physical pixels
    std::optional<QSize> windowSize;  // device-independent pixels; wins over screenHeight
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

  // A frame asked of Qt Quick that has not come by then (the window stopped drawing) is stepped
  // without it.
  static constexpr int StallMs = 100;
  // How much sooner than a whole refresh interval a frame may come (display timing jitters).
  static constexpr double PaceSlackSeconds = 0.0015;

  // Frames the loop was stepped by (rendered or not), for measurements and tests.
  qint64 FramesDriven() const { return framesDriven; }

 private:
  void Frame();
  void RequestFrame();
  void ShowFrame();
  double RefreshSeconds() const;

  QQuickItem* root;
  QPointer<FrameLoop> loop;
  Input* input = nullptr;
  QTimer paceTimer;     // holds a wanted frame back until a refresh interval has passed
  QTimer stallTimer;    // a frame was asked of Qt and none came: step without it
  QElapsedTimer sinceFrame;
  bool framePending = false;
  qint64 framesDriven = 0;
};

}  // namespace engine::ui
