/*
 * Runs the intro's check as two chained routines: a connectivity request, then a version request
 * whose parsed answer is stored and compared with the app's own version. The outcome is a scene
 * change, a dialog or just a log line. Both dialogs set holdsIntro, and nothing here clears it
 * again, so a log-only ending is the one that leaves the intro free to move on by itself.
 */
#include "app/core/AppVersionManager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

#include "app/core/AppSettings.h"
#include "app/core/PlatformServices.h"
#include "app/core/VersionNumber.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebRequest.h"

namespace app {

namespace {

void VersionLog(const QString& line) { engine::Log::Info(QStringLiteral("version check: ") + line); }

}  // namespace

AppVersionManager::AppVersionManager(QObject* parent)
    : engine::Component(parent), appVersion(QCoreApplication::applicationVersion()) {}

void AppVersionManager::Start() { StartRoutine(CheckConnectivity()); }

void AppVersionManager::LoadNextScene() {
  if (auto* scenes = engine::SceneManager::Instance()) scenes->LoadScene(1);
}

engine::Routine AppVersionManager::CheckConnectivity() {
  const AppSettings& settings = AppSettings::Current();
  // A value set on the component wins over the settings. The default "/" becomes the base address
  // plus "/"; with an empty base it stays "/", which the test below catches as relative.
  const QString address =
      settings.Resolve(connectivityCheckUrl.isEmpty() ? settings.connectivityCheckUrl : connectivityCheckUrl);
  const QUrl url(address);
  if (url.isRelative()) {
    // No backend address at all (the embedded server did not start): nothing to ask, and the
    // menu is where the person learns what went wrong.
    VersionLog(QStringLiteral("no address to check the connection with"));
    co_return;
  }
  engine::WebRequest request(engine::WebRequest::Method::Get, url);
  // A stored answer would make an offline device look online.
  request.SetCache(engine::WebRequest::Cache::Off);
  request.Send();
  co_await request;
  // Any answer at all, an error page included, shows that the network reaches somewhere.
  if (request.Body().isEmpty()) {
    // Only the body is tested, so an answer without one counts as offline too, whatever its
    // status.
    VersionLog(QStringLiteral("no answer from %1: %2").arg(address, request.ErrorText()));
    ShowOffline();
    co_return;
  }
  GetVersionString();
}

void AppVersionManager::GetVersionString() {
  // A call made while a request is under way is dropped, so two answers cannot each open a dialog
  // or load the scene.
  if (IsRoutineRunning(versionRequest)) return;
  versionRequest = StartRoutine(RequestVersion());
}

engine::Routine AppVersionManager::RequestVersion() {
  engine::WebRequest request(engine::WebRequest::Method::Get,
                             QUrl(AppSettings::Current().Resolve(QStringLiteral("/api/configs/version/"))));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.Send();
  co_await request;
  if (request.StatusCode() != 200 || !request.IsSuccess()) {
    VersionLog(QStringLiteral("the backend gave no version (%1)").arg(request.ErrorText()));
    co_return;
  }
  QString error;
  std::optional<VersionModel> answer = engine::JsonReader::Read<VersionModel>(request.Body(), &error);
  if (!answer) {
    VersionLog(QStringLiteral("the answer is not a version record: %1").arg(error));
    co_return;
  }
  // Stored before the comparison, which takes no argument and reads this member.
  serverVersionModel = std::move(answer);
  CompareVersionsAndAct();
}

void AppVersionManager::CompareVersionsAndAct() {
  if (!serverVersionModel) return;
  const std::optional<VersionNumber> mine = VersionNumber::Parse(appVersion);
  const std::optional<VersionNumber> current = VersionNumber::Parse(serverVersionModel->version);
  if (!mine || !current) {
    VersionLog(QStringLiteral("cannot compare \"%1\" with the backend's \"%2\"").arg(appVersion, serverVersionModel->version));
    return;
  }
  // An app ahead of the backend's version moves on just like an equal one.
  if (*mine >= *current) {
    LoadNextScene();
    return;
  }
  ShowUpdate(*serverVersionModel);
}

// The only button set here quits the app, so the connection is not asked for again in this run.
void AppVersionManager::ShowOffline() {
  holdsIntro = true;
  engine::platform::DialogRequest dialog;
  dialog.title = OfflineTitle;
  dialog.message = OfflineMessage;
  dialog.positiveButton = QStringLiteral("Okay");
  dialog.positiveAction = [] { QCoreApplication::quit(); };
  PlatformServices::ShowDialog(dialog);
}

void AppVersionManager::ShowUpdate(const VersionModel& answer) {
  holdsIntro = true;
  // Wording and behaviour hang on separate tests: "soft" gets the offer text and two buttons,
  // "hard" the mandatory text and one, and any other value the offer text with one button.
  const bool hard = answer.upgradeType == QLatin1String("hard");
  engine::platform::DialogRequest dialog;
  dialog.title = hard ? HardTitle : OfferTitle;
  dialog.message = hard ? HardMessage : OfferMessage;
  dialog.positiveButton = QStringLiteral("Sure");
  // A soft update is optional: the store page opens beside the app, and the person goes on to
  // the menu as with "Maybe Later". Any other urgency leaves the store page as the only way on.
  const bool optional = answer.upgradeType == QLatin1String("soft");
  // The dialog may outlive this component: the QPointer then reads as null and the press just
  // opens the store page. `optional` is copied because the local is gone by the time a button is
  // pressed.
  dialog.positiveAction = [self = QPointer<AppVersionManager>(this), optional] {
    PlatformServices::OpenLink(AppSettings::Current().storePage);
    if (self && optional) self->LoadNextScene();
  };
  if (optional) {
    dialog.destructiveButton = QStringLiteral("Maybe Later");
    dialog.destructiveAction = [self = QPointer<AppVersionManager>(this)] {
      if (self) self->LoadNextScene();
    };
  }
  PlatformServices::ShowDialog(dialog);
}

}  // namespace app
