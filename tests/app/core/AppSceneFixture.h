/*
 * Brings up one backend per test suite and a fresh window, QML engine and scene manager per test.
 * Tests load a scene, step frames until a condition holds, and look up items by name in the
 * window's tree.
 */
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include "app/core/AppSettings.h"
#include "app/core/CoreQmlTypes.h"
#include "app/scenes/AppQmlTypes.h"
#include "app/scenes/SceneList.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Install.h"
#include "engine/ui/UIScreenManager.h"
#include "server/EmbeddedServer.h"

// The app's real scenes on a manual frame clock in an offscreen window, talking to the real
// backend started in-process on 127.0.0.1 with a small seeded catalogue.
class AppSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dataDir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dataDir->isValid());
    // The data folder is redirected before anything uses it, which keeps test files inside the
    // temporary directory.
    engine::DataFolder::SetOverride(dataDir->filePath(QStringLiteral("app")));
    server::ServerConfig config;
    config.dataDir = dataDir->filePath(QStringLiteral("server"));
    config.seedPicturesPerCategory = 2;
    config.seedImageSize = 64;
    config.passwordCost = server::PasswordCost::Minimal;
    backend = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    ASSERT_TRUE(backend->Start(&error)) << error.toStdString();
  }
  static void TearDownTestSuite() {
    // The server stops before the directory it works in is removed.
    backend.reset();
    engine::DataFolder::SetOverride({});
    dataDir.reset();
  }

  AppSceneTest() {
    app::AppSettings settings;
    settings.baseUrl = backend->BaseUrl();
    // Set before any scene is loaded, so the first request already goes to the test backend.
    app::AppSettings::Set(settings);
    engine::ui::Install(qml);
    app::RegisterAppQmlTypes();
    window.resize(540, 960);
    window.show();
    scenes = std::make_unique<engine::SceneManager>(&qml, window.contentItem());
    app::InstallScenes(*scenes);
  }
  ~AppSceneTest() override {
    // Scenes go first, followed by one step while the loop, window and settings are still there.
    scenes.reset();
    loop.Step();
    app::AppSettings::Set({});
  }

  // Steps frames of 1/60 s until `done` or `realSeconds` of wall time passed (answers from the
  // server arrive in real time).
  bool StepUntil(const std::function<bool()>& done, double realSeconds = 20) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      // The limit is real time, whereas each step advances the app's clock by a frame, so app time
      // can run well ahead of it.
      if (timer.elapsed() > realSeconds * 1000) return false;
      loop.Step();
      QThread::msleep(1);
    }
    return true;
  }
  void LoadAndStep(const QString& name) {
    // A failed assertion here leaves only this helper; the test that called it carries on.
    ASSERT_TRUE(scenes->LoadScene(name));
    loop.Step();
    loop.Step();
  }
  template <class T = QObject>
  QList<T*> FindAll(const QString& name = {}) const {
    // A null name, the default, matches every child of the type.
    return window.contentItem()->findChildren<T*>(name);
  }
  template <class T = QObject>
  T* Find(const QString& name) const {
    return window.contentItem()->findChild<T*>(name);
  }

  static inline std::unique_ptr<QTemporaryDir> dataDir;
  static inline std::unique_ptr<server::EmbeddedServer> backend;

  // Members are destroyed in reverse order, so the loop outlives everything declared below it.
  engine::FrameLoop loop;
  engine::ui::UIScreenManager screens;
  QQmlEngine qml;
  QQuickWindow window;
  std::unique_ptr<engine::SceneManager> scenes;
};
