#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/media/MediaRecords.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/net/WebRequest.h"

namespace app {

// The video tutorials: the backend's list, and each video cached in the data folder once
// downloaded, found again through the settings store (its address is the key, the file's path
// the value), also in later runs.
class VornTutorialManager : public PLUMVALE_PERSISTENT_SINGLETON(VornTutorialManager) {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int tutorialCount READ TutorialCount NOTIFY listChanged)

 public:
  static inline const QString ListPath = QStringLiteral("/api/medias/list/?category=video&ordering=id");

  // The local path of a video, or none when its download failed.
  using PathFunc = std::function<void(const std::optional<QString>& path)>;
  using DoneFunc = std::function<void(bool ok)>;

  using PersistentSingleton::PersistentSingleton;

  Q_INVOKABLE void GetAllTutorialsList() { GetAllTutorialsList(ListFailure::ShowDialogue); }
  void GetAllTutorialsList(ListFailure onFailure);
  // Nothing happens while there is no list, or for an index outside it.
  void GetPathForMovieWithTutorialIndex(int tutorialIndex, PathFunc returnFunc);
  // Downloads one video into the cache; a second call for an address this run is already
  // fetching does nothing.
  engine::Routine DownloadAndCacheThisUrl(QString urlToFetch, QString fileName, DoneFunc allDone);

  const std::optional<TutorialsList>& AllTutorials() const { return _allTutorialsList; }
  const Tutorial* TutorialAt(int index) const;
  int TutorialCount() const { return _allTutorialsList ? int(_allTutorialsList->results.size()) : 0; }
  // Where the video of `tutorial` is cached.
  static QString CachePath(const Tutorial& tutorial);

 signals:
  void listChanged();
  // A video has just been written to the cache.
  void videoCached(const QString& address, const QString& path);

 protected:
  void Start() override;

 private:
  engine::Routine RequestingList(ListFailure onFailure);

  RoutineId listRequest = 0;
  std::optional<TutorialsList> _allTutorialsList;
  QHash<QString, QPointer<engine::WebRequest>> sentRequestsDic;
};

}  // namespace app
