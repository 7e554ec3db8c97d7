#pragma once

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIScreenManager.h"
#include "server/EmbeddedServer.h"

namespace app::testing {

// The app's real scenes in an offscreen window on a manual frame clock, against the real backend
// started in-process on 127.0.0.1 over a temporary folder with seeded content (one server for
// the suite, a fresh data folder and window for each test). Every HTTP request the app sends is
// counted by address. Subsystem fixtures derive from it; a suite with other content calls
// StartServer from its own SetUpTestSuite, one that needs no backend defines an empty one.
class SceneTest : public ::testing::Test {
 protected:
  // A small generated catalogue: two pictures per category.
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Starts the suite's server with `config`'s content (its folder and costs are the fixture's).
  // Music, videos and banners are left out unless `media` asks for them.
  static void StartServer(server::ServerConfig config, server::MediaSeed media = server::MediaSeed::None);
  static QString BaseUrl();

  SceneTest();
  ~SceneTest() override;

  // Frames of `frame` seconds (Qt events delivered first).
  void Step(int frames = 1);
  void Advance(double seconds);
  // Frames that the window also renders, so item geometry is current for taps and grabs.
  void Frames(int n);
  // Steps until `done` holds; false after `realSeconds` of wall time.
  bool StepUntil(const std::function<bool()>& done, double realSeconds = 30);
  // Steps rendered frames until `done` holds; false after `realSeconds` of wall time.
  bool FramesUntil(const std::function<bool()>& done, double realSeconds = 30);
  // Loads the scene and steps until its components have started.
  void LoadAndStep(const QString& scene);

  // A real tap at the centre of the first visible item named `objectName`, or of `item`.
  void Tap(const QString& objectName);
  void Tap(QQuickItem* item);
  // What a reader sees in the text or button named `objectName` (empty when there is none).
  QString TextOf(const QString& objectName) const;
  template <class T = QObject>
  T* Find(const QString& objectName = {}) const {
    return window.contentItem()->findChild<T*>(objectName);
  }
  template <class T = QObject>
  QList<T*> FindAll(const QString& objectName = {}) const {
    return window.contentItem()->findChildren<T*>(objectName);
  }
  // The window as a person sees it, left in $PLUMVALE_SCREENSHOT_DIR (else the temporary folder).
  void Screenshot(const QString& fileName);

  // HTTP requests sent since the last reset whose address contains `fragment`.
  int Requests(const QString& fragment = QString()) const;
  void ResetRequests() { sent.clear(); }

  static inline std::unique_ptr<QTemporaryDir> serverData;
  static inline std::unique_ptr<server::EmbeddedServer> server;

  double frame = 1.0 / 60.0;
  QTemporaryDir data;
  engine::FrameLoop loop;
  engine::ui::UIScreenManager screens{nullptr};
  QQmlEngine qml;
  QQuickWindow window;
  std::unique_ptr<engine::ui::Input> input;
  std::unique_ptr<engine::SceneManager> scenes;
  QStringList sent;
  QMetaObject::Connection counting;
};

}  // namespace app::testing
