#pragma once

#include <QString>
#include <memory>

#include "app/accounts/VornUserManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/io/ProtectedStore.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/SceneFixture.h"

namespace app::testing {

// The main menu against the in-process backend, with the signed-in user kept in a protected
// store of the test's own data folder (sealed under a key file there), so that Restart() is a
// real new start: scenes, managers and the store all made again from what is on disk.
class AccountsTest : public SceneTest {
 protected:
  AccountsTest();
  ~AccountsTest() override;

  void SetUp() override;
  // Tears every scene and manager down and starts the main menu again over the same folder.
  void Restart();
  void StartMenu();

  // Registers `name` on the backend through the manager; its password is `password`.
  void Register(const QString& name, const QString& password);
  // Types into the sign-in form and taps its button.
  void SignInThroughPanel(const QString& name, const QString& password);
  void OpenSignInUp();
  void Type(const QString& field, const QString& text);

  VornUserManager* Users() const { return VornUserManager::Instance(); }
  VornUIUtilites* Ui() const { return VornUIUtilites::Instance(); }
  bool PopupShown() const;
  QString PopupText() const { return TextOf(QStringLiteral("popupContent")); }
  QString ToastText() const { return TextOf(QStringLiteral("toastContent")); }
  bool Shown(const QString& name, const QString& category) const;
  // Waits for the popup, then returns its text.
  QString AwaitPopup();
  // Every message in the backend's outbox.
  static QString OutboxText();
  std::optional<QString> StoredEntry() const { return store->Get(VornUserManager::CurrentUserKey); }

  std::unique_ptr<engine::SettingsStore> plain;
  std::unique_ptr<engine::ProtectedStore> store;
  // How the next start's store gets its key: by default a key file of the test's folder.
  engine::ProtectedStore::KeySource keySource = engine::ProtectedStore::KeySource::KeyFileOnly;
  engine::KeyStoreCalls keyStore;

 private:
  void MakeStores();
};

}  // namespace app::testing
