#pragma once

#include <QString>
#include <memory>

#include "app/challenges/VornChallengesManager.h"
#include "engine/io/ProtectedStore.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/SceneFixture.h"

namespace app::testing {

// The main menu's Challenges tab against the in-process backend with its seeded challenges, the
// signed-in user kept in the test's own data folder.
class ChallengeScreensTest : public SceneTest {
 protected:
  // Pictures large enough for the previews to show their colours in screenshots.
  static void SetUpTestSuite();
  ChallengeScreensTest();
  ~ChallengeScreensTest() override;
  void SetUp() override;

  // Opens the Challenges tab and waits for its rows.
  void OpenChallenges();
  // Presses a tab of the challenge list and waits for its rows.
  void PressTab(const QString& objectName);
  // The seeded challenge of that name, as the list holds it.
  Challenge Seeded(const QString& name) const;
  // Registers and signs in a fresh user through the account manager.
  void SignIn(const QString& name);
  // Scrolls the challenge list to the row of `challenge`.
  void ShowRow(const Challenge& challenge);
  bool Visible(const QString& objectName) const;
  // The list cells live in their views' visual trees, not among the scene's child objects: these
  // look there too.
  QList<QQuickItem*> ItemsNamed(const QString& objectName) const;
  void Tap(const QString& objectName);
  using SceneTest::Tap;
  QString TextOf(const QString& objectName) const;
  // The window as a phone (540 x 960) and as a desktop (1280 x 800) shows it: NAME-phone.png and
  // NAME-desktop.png.
  void ScreenshotBoth(const QString& name);
  bool Shown(const QString& name, const QString& category = QStringLiteral("Menu")) const;
  bool PopupShown() const;
  // The busy indicator, or a list's own spinner.
  bool BusyShown() const;

  std::unique_ptr<engine::SettingsStore> plain;
  std::unique_ptr<engine::ProtectedStore> store;
};

}  // namespace app::testing
