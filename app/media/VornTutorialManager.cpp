#include "app/media/VornTutorialManager.h"

#include <QDir>
#include <QFileInfo>

#include "app/core/AppSettings.h"
#include "app/core/FailureReport.h"
#include "app/media/TutorialFileName.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/SettingsStore.h"
#include "engine/json/JsonReader.h"

namespace app {

// Offline, the start stays quiet: the tutorial screen tells when it is opened.
void VornTutorialManager::Start() { GetAllTutorialsList(ListFailure::LogOnly); }

void VornTutorialManager::GetAllTutorialsList(ListFailure onFailure) {
  // A new list request replaces the one running.
  if (listRequest) StopRoutine(listRequest);
  listRequest = StartRoutine(RequestingList(onFailure));
}

engine::Routine VornTutorialManager::RequestingList(ListFailure onFailure) {
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(AppSettings::Current().Resolve(ListPath)));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.Send();
  co_await request;
  listRequest = 0;
  std::optional<TutorialsList> list;
  if (FailureReport::Succeeded(request)) {
    QString error;
    list = engine::JsonReader::Read<TutorialsList>(request.Body(), &error);
    if (!list) engine::Log::Error(QStringLiteral("tutorial list is not a list: %1").arg(error));
  }
  if (!list) {
    if (onFailure == ListFailure::ShowDialogue) FailureReport::Show(request);
    else engine::Log::Warning(QStringLiteral("tutorial list did not come (status %1)").arg(request.StatusCode()));
    co_return;
  }
  _allTutorialsList = std::move(list);
  emit listChanged();
}

const Tutorial* VornTutorialManager::TutorialAt(int index) const {
  if (!_allTutorialsList || index < 0 || index >= _allTutorialsList->results.size()) return nullptr;
  return &_allTutorialsList->results[index];
}

QString VornTutorialManager::CachePath(const Tutorial& tutorial) {
  return engine::DataFolder::FilePath(TutorialFileName::For(tutorial.name, tutorial.file));
}

void VornTutorialManager::GetPathForMovieWithTutorialIndex(int tutorialIndex, PathFunc returnFunc) {
  const Tutorial* tutorial = TutorialAt(tutorialIndex);
  if (!tutorial) return;
  const QString address = tutorial->file;
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  if (store.HasKey(address)) {
    const QString path = store.GetString(address);
    // An entry whose file has gone (cleared by the user or the system) is fetched again
    // instead of handing out a path that never plays.
    if (QFileInfo(path).isFile()) {
      if (returnFunc) returnFunc(path);
      return;
    }
    engine::Log::Warning(QStringLiteral("tutorial video %1 is gone; fetching it again").arg(path));
    store.DeleteKey(address);
  }
  QPointer<VornTutorialManager> self = this;
  (void)StartRoutine(DownloadAndCacheThisUrl(address, CachePath(*tutorial), [self, address, returnFunc](bool ok) {
    if (!returnFunc) return;
    if (!ok || !self) return returnFunc(std::nullopt);
    returnFunc(engine::SettingsStore::Shared().GetString(address));
  }));
}

engine::Routine VornTutorialManager::DownloadAndCacheThisUrl(QString urlToFetch, QString fileName, DoneFunc allDone) {
  if (sentRequestsDic.contains(urlToFetch)) co_return;
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(urlToFetch));
  // Streamed to a temporary file that replaces `fileName` only once the whole video arrived. The
  // file is the cache: the answer is not kept a second time in the HTTP cache.
  request.DownloadFile(fileName);
  request.SetCache(engine::WebRequest::Cache::Off);
  sentRequestsDic.insert(urlToFetch, &request);
  request.Send();
  co_await request;
  if (!request.IsSuccess()) {
    engine::Log::Error(QStringLiteral("Request = %1")
                           .arg(request.ErrorText().isEmpty() ? QStringLiteral("status %1").arg(request.StatusCode())
                                                              : request.ErrorText()));
    // Forgotten again, so that showing the page later tries once more.
    sentRequestsDic.remove(urlToFetch);
    if (allDone) allDone(false);
    co_return;
  }
  engine::Log::Info(QStringLiteral("Video Done - %1").arg(request.IsDone() ? QStringLiteral("True") : QStringLiteral("False")));
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  store.SetString(urlToFetch, fileName);
  store.Save();
  emit videoCached(urlToFetch, fileName);
  co_await engine::NextFrame{};
  if (allDone) allDone(true);
}

}  // namespace app
