#pragma once

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/MenuController.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIScreenManager.h"
#include "server/EmbeddedServer.h"

namespace app::testing {

// The real main menu scene in an offscreen window, against the embedded server with a generated
// catalogue, on a manual frame clock. Every HTTP request the app sends is counted by address.
class MenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Starts the suite's server with `config`'s catalogue (its folder and costs are the fixture's).
  static void StartServer(server::ServerConfig config);
  void SetUp() override;
  void TearDown() override;

  // Loads "Main Menu" and steps until its rows are built.
  void OpenMenu();
  // One frame of 1/60 s (Qt events delivered first).
  void Step(int frames = 1);
  void Advance(double seconds);
  // Steps until `done` holds; false after `seconds` of frame-clock time (or 20 s of real time).
  bool StepUntil(const std::function<bool()>& done, double seconds = 30);

  MenuController* Menu() const { return MenuController::Instance(); }
  ImageCategoryContainer* Row(const QString& name) const;
  QObject* Find(const QString& objectName) const;
  // HTTP requests sent since the last reset whose address contains `fragment`.
  int Requests(const QString& fragment = QString()) const;
  void ResetRequests() { sent.clear(); }
  static QString BaseUrl() { return server->BaseUrl(); }

  static inline std::unique_ptr<QTemporaryDir> serverData;
  static inline std::unique_ptr<server::EmbeddedServer> server;
  std::unique_ptr<QTemporaryDir> data;
  std::unique_ptr<engine::FrameLoop> loop;
  std::unique_ptr<engine::ui::UIScreenManager> screens;
  std::unique_ptr<QQmlEngine> qml;
  std::unique_ptr<QQuickWindow> window;
  std::unique_ptr<engine::SceneManager> scenes;
  QStringList sent;
  QMetaObject::Connection counting;
};

}  // namespace app::testing
