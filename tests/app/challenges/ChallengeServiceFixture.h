#pragma once

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/accounts/VornUserManager.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/ProtectedStore.h"
#include "engine/io/SettingsStore.h"
#include "server/EmbeddedServer.h"

namespace app::testing {

// The challenge service on its own, with the selection registry, the signed-in user and the
// popup's text, against the real backend started in-process with its seeded challenges (one
// server for the suite) or against a backend the test names.
class ChallengeServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  ChallengeServiceTest();
  ~ChallengeServiceTest() override;

  static void UseBackend(const QString& baseUrl);
  bool StepUntil(const std::function<bool()>& done);
  // Registers and signs in a fresh user.
  void SignIn(const QString& name);
  // What the popup says; empty while none was shown.
  QString PopupText() const;
  bool PopupShown() const { return !PopupText().isEmpty(); }

  // Calls that answer true or false, run to their answer.
  bool Run(const std::function<void(VornChallengesManager::ReturnFunc)>& call);

  VornChallengesManager& Challenges() { return *manager; }

  static inline std::unique_ptr<QTemporaryDir> serverData;
  static inline std::unique_ptr<server::EmbeddedServer> backend;

  QTemporaryDir data;
  engine::FrameLoop loop;
  QQmlEngine qml;
  std::unique_ptr<QQuickItem> popup;
  std::unique_ptr<engine::SettingsStore> plain;
  std::unique_ptr<engine::ProtectedStore> store;
  std::unique_ptr<VornUIUtilites> ui;
  std::unique_ptr<VornGameManager> selection;
  std::unique_ptr<VornUserManager> users;
  std::unique_ptr<VornChallengesManager> manager;
};

}  // namespace app::testing
