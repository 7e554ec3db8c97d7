/*
 * Carries out the account calls against the backend and keeps the resulting session. A call builds
 * its request with NewRequest, fills the body, and hands it to Send, whose handler updates the
 * held state and then reports to the caller. The session consists of `user`, `isSignedIn` and a
 * JSON copy in the protected store; the copy lets Start sign in again on the next run. Other
 * components learn of changes through signedInChanged and the event bus, which are fired after the
 * state they describe is set.
 */
#include "app/accounts/VornUserManager.h"

#include <utility>

#include "app/core/AnalyticsManager.h"
#include "app/core/AppSettings.h"
#include "app/core/AuthHeader.h"
#include "app/core/FailureReport.h"
#include "app/core/SystemEventCannon.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/io/ProtectedStore.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/net/WebForm.h"

namespace app {

using engine::Log;
using engine::WebRequest;
using Method = engine::WebRequest::Method;

void VornUserManager::UseStore(engine::ProtectedStore* store) { storeOverride = store; }

// An override set through UseStore wins; setting it back to null returns to the shared store.
engine::ProtectedStore& VornUserManager::Store() {
  return storeOverride ? *storeOverride : engine::ProtectedStore::Shared();
}

void VornUserManager::Start() {
  user = VornUser();
  InitUserManager();
}

// With nothing stored this is a plain signed-out start and no request is made. Otherwise the
// stored record supplies the name and password for the sign-in and the token for the followed
// list. Both requests go out at once; the second does not wait for the first.
void VornUserManager::InitUserManager() {
  const std::optional<QString> stored = Store().Get(CurrentUserKey);
  if (!stored) return;
  user.UpdateCurrentUser(*stored);
  RefreshLogin();
  RefreshFollowedUsers();
}

// Signs in again with the stored credentials. The callback captures nothing and looks up the
// dialogue helper and the manager when the answer comes, so it holds no pointer that could have
// gone stale.
void VornUserManager::RefreshLogin() {
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  SignInUser([](VornResponseStatus status, const QString&, const QString&) {
    auto* ui = VornUIUtilites::Instance();
    if (!ui) return;
    ui->HidePreloader();
    if (status == VornResponseStatus::success) {
      const QString name = Instance() ? Instance()->Username() : QString();
      ui->ShowDialogue(false, QStringLiteral("Hi ") + name,
                       QStringLiteral("Welcome to ") + AppSettings::Current().productName,
                       QStringLiteral("Thanks"), {}, nullptr);
    } else {
      ui->ShowDialogue(false, {}, QStringLiteral("Login failed, please login again."), QStringLiteral("Ok"), {},
                       nullptr);
    }
  });
}

// The request becomes a child of the manager, so one that is never answered is still freed with
// it. The token is read here, at creation; a later change of user does not reach a request already
// built.
WebRequest* VornUserManager::NewRequest(Method method, const QString& path, Auth auth) {
  auto* request = new WebRequest(method, QUrl(AppSettings::Current().Resolve(path)), this);
  if (auth == Auth::Token) AuthHeader::Apply(*request, user.GetCurrentUser().token);
  return request;
}

void VornUserManager::Send(WebRequest* request, AnswerHandler onAnswer) {
  // The address only: bodies carry passwords and answers carry tokens.
  Log::Info(QStringLiteral("accounts: %1").arg(request->Url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
  // The handler is attached before Send so that no answer can come too early for it.
  request->OnAnswer(this, [onAnswer = std::move(onAnswer)](WebRequest& answer) {
    // Deletion is deferred because the request is still in use by the handler below and by the
    // code that called it. Scheduling it first covers every early return in the handlers.
    answer.deleteLater();
    onAnswer(answer);
  });
  request->Send();
}

void VornUserManager::Report(const WebRequest& answer, const Callback& callback) {
  if (FailureReport::Succeeded(answer)) ReportSuccess(answer, callback);
  else ReportFailure(answer, callback);
}

// On success the code is the HTTP status as text, such as "200"; on failure it comes from the
// error record instead.
void VornUserManager::ReportSuccess(const WebRequest& answer, const Callback& callback) {
  if (callback) callback(VornResponseStatus::success, QString::number(answer.StatusCode()), answer.ReasonPhrase());
}

// A status of 0 means no HTTP answer was received, so the log then shows the transport's error
// text. The caller gets the record's own code and message, or two empty strings when the answer
// holds no readable record.
void VornUserManager::ReportFailure(const WebRequest& answer, const Callback& callback) {
  Log::Warning(QStringLiteral("accounts: %1 failed: %2")
                     .arg(answer.Url().path(),
                          answer.StatusCode() ? QStringLiteral("status %1").arg(answer.StatusCode()) : answer.ErrorText()));
  const std::optional<VornHttpError> error = FailureReport::ErrorRecord(answer);
  if (!callback) return;
  if (!error) return callback(VornResponseStatus::fail, QString(), QString());
  callback(VornResponseStatus::fail, error->error.value_or(QString()), error->GetError());
}

// Writes the current user to the protected store. The result is not whether that worked: true
// means the save failed and the store is waiting for its key store, the one case in which the
// caller should offer to start afresh. A successful save and any other failure both give false.
bool VornUserManager::KeepCurrentUser() {
  engine::ProtectedStore& store = Store();
  store.Set(CurrentUserKey, user.GetCurrentUserJson());
  QString error;
  if (store.Save(&error)) return false;
  Log::Warning(QStringLiteral("accounts: the sign-in is kept for this run only: %1").arg(error));
  return store.WaitsForKeyStore();
}

void VornUserManager::OfferFreshStart() {
  auto* ui = VornUIUtilites::Instance();
  if (!ui) return;
  ui->ShowDialogue(false, {}, StartAfreshText, StartAfreshButton, QStringLiteral("Not now"), [](bool ok) {
    VornUserManager* self = Instance();
    // The dialogue can stay open while the user signs out. Writing the record after that would
    // bring back a session that was ended, so the state is checked again at the time of the reply.
    if (!ok || !self || !self->isSignedIn) return;
    engine::ProtectedStore& store = Store();
    // The record is set again so that the fresh store gets the user as held now, not as held when
    // the question was asked.
    store.Set(CurrentUserKey, self->user.GetCurrentUserJson());
    QString error;
    const bool kept = store.StartAfresh(&error);
    if (!kept) Log::Warning(QStringLiteral("accounts: starting afresh failed: %1").arg(error));
    if (auto* utilities = VornUIUtilites::Instance())
      utilities->ShowToast(kept ? QStringLiteral("You will stay signed in on this device.")
                                : QStringLiteral("The sign-in could not be kept on this device."));
  });
}

// Posts the held name and password as a form. The caller's callback runs last, when the state, the
// store and the listeners are already up to date.
void VornUserManager::SignInUser(Callback callback) {
  WebRequest* request = NewRequest(Method::Post, QStringLiteral("/api/accounts/auth/"), Auth::None);
  engine::WebForm form;
  form.AddField(QStringLiteral("username"), user.GetCurrentUser().username);
  form.AddField(QStringLiteral("password"), user.GetCurrentUser().password);
  request->SetForm(form);
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [this, callback = std::move(callback)](WebRequest& answer) {
    if (!FailureReport::Succeeded(answer)) {
      SystemEventCannon::FireEvent(SystemEvents::signedout);
      return ReportFailure(answer, callback);
    }
    AnalyticsManager::LogEvent(AnalyticsManager::LoggedIn);
    // The answer is merged, not assigned: a password it leaves empty keeps its typed value, which
    // the next start needs to sign in again. This must come before KeepCurrentUser, or the stored
    // copy would lack the new token.
    if (auto signedIn = engine::JsonReader::Read<User>(answer.Body())) user.UpdateCurrentUser(*signedIn);
    const bool offerFreshStart = KeepCurrentUser();
    // Set before the signal and the event, because listeners respond by asking for the state.
    isSignedIn = true;
    emit signedInChanged();
    if (auto* ui = VornUIUtilites::Instance()) ui->ShowToast(QStringLiteral("Login Success"));
    SystemEventCannon::FireEvent(SystemEvents::signedIn);
    ReportSuccess(answer, callback);
    // After the caller's welcome, which it replaces: the choice matters more.
    if (offerFreshStart) OfferFreshStart();
  });
}

// Sends the registration stored in `user`. Success does not sign in: `isSignedIn` and the store
// are left alone, and only the current user is filled in.
void VornUserManager::RegisterUser(Callback callback) {
  WebRequest* request = NewRequest(Method::Post, QStringLiteral("/api/accounts/register/"), Auth::None);
  request->SetJsonBody(user.GetRegistrationUserJson().toUtf8());
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [this, callback = std::move(callback)](WebRequest& answer) {
    if (!FailureReport::Succeeded(answer)) return ReportFailure(answer, callback);
    AnalyticsManager::LogEvent(AnalyticsManager::SignedUp);
    const RegistrationUser& registration = user.GetRegistrationUser();
    // Copying the registration over lets a following SignInUser use the new name and password
    // without having them typed again.
    User typed;
    typed.email = registration.email;
    typed.password = registration.password;
    typed.username = registration.username;
    user.UpdateCurrentUser(typed);
    ReportSuccess(answer, callback);
  });
}

void VornUserManager::ForgotPassword(const QString& email, Callback callback) {
  WebRequest* request = NewRequest(Method::Post, QStringLiteral("/api/accounts/restore/password/"), Auth::None);
  // Only the e-mail is filled in; the name and password of the shared record go out as "".
  RegistrationUser body;
  body.email = email;
  request->SetJsonBody(engine::JsonWriter::Write(body));
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [this, callback = std::move(callback)](WebRequest& answer) { Report(answer, callback); });
}

void VornUserManager::ChangeUserEmail(const QString& newEmail, Callback callback) {
  WebRequest* request = NewRequest(Method::Post, QStringLiteral("/api/accounts/profile/email/"), Auth::Token);
  request->SetJsonBody(engine::JsonWriter::Write(EmailObject{newEmail}));
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [this, callback = std::move(callback)](WebRequest& answer) { Report(answer, callback); });
}

// Only sends the request and reports the outcome. The held user, the stored copy and `isSignedIn`
// do not change here, so ending the session is left to the caller.
void VornUserManager::DeleteAccountPressed(Callback callback) {
  WebRequest* request = NewRequest(Method::Delete, QStringLiteral("/api/accounts/profile/settings/"), Auth::Token);
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [this, callback = std::move(callback)](WebRequest& answer) { Report(answer, callback); });
}

void VornUserManager::SendUserSettings(const UserSettingsExport& settingsExport, Callback callback) {
  WebRequest* request = NewRequest(Method::Post, QStringLiteral("/api/accounts/profile/settings/"), Auth::Token);
  request->SetJsonBody(engine::JsonWriter::Write(settingsExport));
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [this, callback = std::move(callback)](WebRequest& answer) {
    if (!FailureReport::Succeeded(answer)) return ReportFailure(answer, callback);
    // The held settings are replaced by what the backend answered, not by what was sent. A body
    // that cannot be read leaves them empty, and the call still reports success.
    currentUserSettings = engine::JsonReader::Read<UserSettingsResponse>(answer.Body());
    ReportSuccess(answer, callback);
  });
}

void VornUserManager::GetUserSettings(Callback callback) {
  WebRequest* request = NewRequest(Method::Get, QStringLiteral("/api/accounts/profile/settings/"), Auth::Token);
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [this, callback = std::move(callback)](WebRequest& answer) {
    if (!FailureReport::Succeeded(answer)) return ReportFailure(answer, callback);
    currentUserSettings = engine::JsonReader::Read<UserSettingsResponse>(answer.Body());
    // Fired once the settings are in place and before the callback; SendUserSettings has no such
    // event.
    SystemEventCannon::FireEvent(SystemEvents::userSettingsRecieved);
    ReportSuccess(answer, callback);
  });
}

void VornUserManager::SaveUserProfilePhoto(const engine::Texture& texture, Callback callback) {
  SaveUserProfilePhoto(texture.EncodePng(), std::move(callback));
}

void VornUserManager::SaveUserProfilePhoto(const QByteArray& png, Callback callback) {
  WebRequest* request = NewRequest(Method::Post, QStringLiteral("/api/accounts/profile/photo/"), Auth::Token);
  engine::WebForm form;
  form.AddFile(QStringLiteral("file"), png);
  request->SetForm(form);
  request->SetCache(WebRequest::Cache::Off);
  Log::Info(QStringLiteral("1988:Sending Request : ") + request->Url().toString(QUrl::RemoveQuery));
  Send(request, [this, callback = std::move(callback)](WebRequest& answer) {
    if (FailureReport::Succeeded(answer)) return ReportSuccess(answer, callback);
    // Unlike the other calls, a failed upload passes the raw answer text as both code and message,
    // without looking for an error record. With no HTTP answer both are empty.
    const QString text = answer.StatusCode() ? answer.Text() : QString();
    Log::Info(QStringLiteral("1988:response of uploading image%1 Code :%2").arg(text).arg(answer.StatusCode()));
    if (callback) callback(VornResponseStatus::fail, text, text);
  });
}

// The callback runs only when readable stats arrive. A failure is silent, so a caller must not
// wait on it to end a busy state.
void VornUserManager::GetUserStats(const QString& userId, StatsCallback callback) {
  WebRequest* request = NewRequest(Method::Get, QStringLiteral("/api/accounts/profile/lookup/") + userId, Auth::None);
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [callback = std::move(callback)](WebRequest& answer) {
    if (!FailureReport::Succeeded(answer) || !callback) return;
    if (auto stats = engine::JsonReader::Read<UserStats>(answer.Body())) callback(VornResponseStatus::success, *stats);
  });
}

void VornUserManager::RefreshFollowedUsers() {
  WebRequest* request = NewRequest(Method::Get, QStringLiteral("/api/accounts/following/"), Auth::Token);
  request->SetCache(WebRequest::Cache::Off);
  Send(request, [this](WebRequest& answer) {
    if (!FailureReport::Succeeded(answer)) return;
    auto list = engine::JsonReader::Read<FollowedUsers>(answer.Body());
    // A failed or unreadable answer keeps the previous list, so IsUserFollowed goes on answering
    // from the last good one.
    if (!list) return;
    _followedUsers = std::move(list);
    SystemEventCannon::FireEvent(SystemEvents::userFollowersListRefreshed);
  });
}

// Ids are compared as decimal text: a followed id of 42 matches "42" but not "042". Until a list
// has been received the answer is false.
bool VornUserManager::IsUserFollowed(const QString& id) const {
  if (!_followedUsers) return false;
  for (const FollowedUser& followed : _followedUsers->results)
    if (QString::number(followed.id) == id) return true;
  return false;
}

// Ends the session here without a call to the backend. The listeners are told last, when the flag,
// the stored copy and the held user are all cleared, so whatever they read back is the signed-out
// state.
void VornUserManager::LogOutUser() {
  isSignedIn = false;
  engine::ProtectedStore& store = Store();
  // Without the stored copy the next start finds nothing to sign in with. A failed save is logged
  // and the sign-out continues for this run.
  store.Delete(CurrentUserKey);
  QString error;
  if (!store.Save(&error)) Log::Warning(QStringLiteral("accounts: the sign-out could not be kept: %1").arg(error));
  user = VornUser();
  currentUserSettings.reset();
  emit signedInChanged();
  SystemEventCannon::FireEvent(SystemEvents::signedout);
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowToast(QStringLiteral("User Logged Out"));
}

}  // namespace app
