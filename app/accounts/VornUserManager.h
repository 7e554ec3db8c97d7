#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>
#include <optional>

#include "app/accounts/AccountRecords.h"
#include "app/accounts/VornUser.h"
#include "app/core/BackendRecords.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/net/WebRequest.h"

namespace engine {
class ProtectedStore;
class Texture;
}  // namespace engine

namespace app {

// The one owner of the signed-in user: it holds the credentials and token, the signed-in flag,
// the last profile settings and the users followed; it makes every call of the accounts API and
// keeps the signed-in user sealed in the protected store, so the user stays signed in across
// runs. Sign-in, sign-out and settings arrivals are announced on the event bus. Each call's
// answer goes to the callback that call was given, also while other calls are in flight (a
// screen reloading the settings must not hear a name change's answer as its own). Passwords
// and tokens are never written to the console.
class VornUserManager : public PLUMVALE_PERSISTENT_SINGLETON(VornUserManager) {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isSignedIn READ IsSignedIn NOTIFY signedInChanged)
  Q_PROPERTY(QString username READ Username NOTIFY signedInChanged)

 public:
  // How an account call ended: status, then the error code and message on failure (null when
  // the answer carried none), or "200" and the reason phrase on success.
  using Callback = std::function<void(VornResponseStatus, const QString&, const QString&)>;
  using StatsCallback = std::function<void(VornResponseStatus, const UserStats&)>;

  static inline const QString CurrentUserKey = QStringLiteral("CurrentUser");
  // Offered when a sign-in cannot be kept because the key store that sealed the saved one is gone.
  static inline const QString StartAfreshText = QStringLiteral(
      "The sign-in saved on this device is locked in a key store that no longer answers, so this one "
      "cannot be kept for the next start.\nStart afresh? The locked file is kept aside.");
  static inline const QString StartAfreshButton = QStringLiteral("Start afresh");

  using PersistentSingleton::PersistentSingleton;

  // The store that keeps "CurrentUser" (tests); null returns to the app's shared one. It must
  // outlive its use.
  static void UseStore(engine::ProtectedStore* store);

  void SignInUser(Callback callback);
  void RegisterUser(Callback callback);
  void ForgotPassword(const QString& email, Callback callback);
  void ChangeUserEmail(const QString& newEmail, Callback callback);
  void DeleteAccountPressed(Callback callback);
  void SendUserSettings(const UserSettingsExport& settingsExport, Callback callback);
  void GetUserSettings(Callback callback);
  void SaveUserProfilePhoto(const engine::Texture& texture, Callback callback);
  // The same with the picture already encoded as PNG.
  void SaveUserProfilePhoto(const QByteArray& png, Callback callback);
  void GetUserStats(const QString& userId, StatsCallback callback);
  Q_INVOKABLE void RefreshFollowedUsers();
  Q_INVOKABLE void LogOutUser();
  bool IsUserFollowed(const QString& id) const;
  void InitUserManager();
  void RefreshLogin();

  bool IsSignedIn() const { return isSignedIn; }
  QString Username() const { return user.GetCurrentUser().username; }
  VornUser& GetUser() { return user; }
  const std::optional<UserSettingsResponse>& CurrentUserSettings() const { return currentUserSettings; }
  const std::optional<FollowedUsers>& GetFollowedUsers() const { return _followedUsers; }

 signals:
  void signedInChanged();

 protected:
  void Start() override;

 private:
  enum class Auth { None, Token };
  using AnswerHandler = std::function<void(engine::WebRequest&)>;

  engine::WebRequest* NewRequest(engine::WebRequest::Method method, const QString& path, Auth auth);
  void Send(engine::WebRequest* request, AnswerHandler onAnswer);
  // Calls the request's own callback once, as the answer says.
  void Report(const engine::WebRequest& answer, const Callback& callback);
  void ReportSuccess(const engine::WebRequest& answer, const Callback& callback);
  void ReportFailure(const engine::WebRequest& answer, const Callback& callback);
  // True when the entry could not be kept because the store waits for a key store that may never
  // answer again; the user is then offered to start afresh.
  bool KeepCurrentUser();
  void OfferFreshStart();
  static engine::ProtectedStore& Store();

  VornUser user;
  bool isSignedIn = false;
  std::optional<UserSettingsResponse> currentUserSettings;
  std::optional<FollowedUsers> _followedUsers;

  static inline engine::ProtectedStore* storeOverride = nullptr;
};

}  // namespace app
