#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "app/community/GalleryRecords.h"
#include "app/core/ChallengeRecords.h"
#include "app/core/Ordering.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/net/WebRequest.h"

namespace engine {
class Texture;
}

namespace app {

// The client of the community gallery: publishes a finished artwork, and fetches pages of
// published artworks into the one shared list that every gallery screen reads by index. The list
// lives in memory for the run; a first-page request empties it at once, next pages grow it.
class VornGalleryManager : public PLUMVALE_PERSISTENT_SINGLETON(VornGalleryManager) {
  Q_OBJECT
  QML_ELEMENT

 public:
  using ResultCallback = std::function<void(bool)>;
  enum class Page { First, Next };

  using PersistentSingleton::PersistentSingleton;

  // Publishes `tex` as an artwork of the catalogue picture being coloured; true once the
  // backend took it. Needs a signed-in user (false at once otherwise). One callback slot: a
  // second publish before the first answer takes it over for both answers.
  void SubmitImageToGallery(ResultCallback returnFunc, const engine::Texture& tex);

  // Fetches the first page (emptying the shared list) or the next one, and appends it; true once
  // it is in. A null id leaves its filter out; `pictureID` is the artwork the backend lists first.
  // A next page that is missing, or that was already fetched since the first page (a `next` that
  // loops), is reported false without a request. A first page supersedes the requests before it:
  // their answers are reported false and append nothing.
  void GetImagesForGallery(Ordering orderBy, Page page, int pageSize, const std::optional<QString>& userId,
                           const std::optional<QString>& scratchId, const std::optional<QString>& pictureID,
                           ResultCallback returnFunc);

  // The image at `index` of the shared list, or null past its end.
  const GalleryImage* GetImageForIndex(qsizetype index) const;
  qsizetype Count() const { return currentMasterGallery.galleryImages.Size(); }

  static QString GetCorrectOrderAppendingString(Ordering orderBy);
  // The address of a first page, for the screen-size word `size` ("small", "medium", "big").
  static QString FirstPageAddress(const QString& size, Ordering orderBy, int pageSize,
                                  const std::optional<QString>& userId, const std::optional<QString>& scratchId,
                                  const std::optional<QString>& pictureID);

  // Likes or unlikes the artwork `imageId` (without a token the backend counts one like per
  // client); `done` gets the backend's count after it, or none when it refused or gave no answer.
  // The count is kept in every listed copy of the artwork.
  using LikeCallback = std::function<void(std::optional<qint32>)>;
  engine::WebRequest* SendLike(QObject* owner, qint32 imageId, bool isLiked, LikeCallback done);

  MasterGallery currentMasterGallery;
  // What the wall and the three-dots menu act on: the artwork tapped in a gallery cell, and the
  // artwork or challenge entry of the cell whose three-dots menu is open (one of the two).
  std::optional<GalleryImage> currentlySelectedWallGalleryPicture;
  std::optional<GalleryImage> currentWallCellImage;
  std::optional<ChallengePicture> currentWallCellEntry;
  ResultCallback callback;
  QPointer<engine::WebRequest> request;

 private:
  void SendListRequest(const QString& address, ResultCallback returnFunc);
  void KeepLikeCount(qint32 imageId, qint32 like);
  // The failure dialogue: the body's `error` text as title and content, or the dialogue's own
  // text when the answer carries none.
  static void ShowFailure(const engine::WebRequest& answer);
  static bool ShowLogs();

  // Every page address asked for since the last first page.
  QSet<QString> requestedPages;
  // Counts first pages; an answer to a request made before the latest one is dropped.
  int listGeneration = 0;
};

}  // namespace app
