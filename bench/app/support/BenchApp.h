#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "bench/app/support/FrameSamples.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIScreenManager.h"
#include "server/EmbeddedServer.h"

namespace app {
class ImageCategoryContainer;
}

namespace bench {

// The app's start-up as main() does it, for a benchmark: the embedded server over a temporary
// folder, the app's data in another, the scenes in a window, and frames made as the app makes
// them at 60 a second on the real clock.
class BenchApp {
 public:
  struct Options {
    server::ServerConfig server;
    QSize window{540, 960};
    // Runs once the app's data folder and settings are in place, before the window opens.
    std::function<void()> beforeWindow;
    // The busy indicator, toast and popup layer every scene of the app shares.
    bool sharedOverlays = false;
  };
  // A server with a generated catalogue of this many pictures per category of this edge, no
  // media and the cheapest password hashing.
  static server::ServerConfig SmallServer(int picturesPerCategory, int imageSize);

  // `name` prefixes what is reported on stderr.
  BenchApp(const char* name, Options options);
  ~BenchApp();
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  // One frame: Qt delivers events and renders the window, then the loop ticks; the rest of the
  // frame's time is slept. Its costs go `into` when given.
  void Frame(FrameSamples* into);
  // Frames until `done` holds; false after `limitMs` of real time.
  bool Until(const std::function<bool()>& done, FrameSamples* into = nullptr, int limitMs = 120000);
  // The main menu's "FREE" row, once the menu has made it.
  app::ImageCategoryContainer* FreeRow() const;
  template <class T = QQuickItem>
  T* Named(const QString& name) const {
    return window.contentItem()->findChild<T*>(name);
  }

  QTemporaryDir serverData;
  QTemporaryDir appData;
  std::unique_ptr<server::EmbeddedServer> backend;
  engine::FrameLoop loop{engine::Clock::Mode::Real};
  engine::ui::UIScreenManager screens{nullptr};
  QQmlEngine qml;
  QQuickWindow window;
  std::unique_ptr<engine::SceneManager> scenes;
};

}  // namespace bench
