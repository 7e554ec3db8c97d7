/*
 * Talks to the gallery backend and holds the one list of artworks that the screens read by index.
 * A first page empties the list and starts a new generation, a next page follows the address kept
 * from the pages before, and both go through SendListRequest, which appends the answer only if its
 * generation is still the current one. Publishing and liking are separate requests; an accepted
 * like also writes the new count back into the list. Failed list and publish requests end in the
 * same dialogue, whereas a failed like is reported only to its caller.
 */
#include "app/community/VornGalleryManager.h"

#include <utility>

#include "app/accounts/VornUserManager.h"
#include "app/ads/VornAdsManager.h"
#include "app/core/AppSettings.h"
#include "app/core/AuthHeader.h"
#include "app/core/FailureReport.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/core/VornUtils.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebForm.h"

namespace app {

using engine::Log;
using engine::WebRequest;

// Rating and trending share one key, the average of votes. Position and none have no key and give
// an empty string, which leaves the ordering to the backend.
QString VornGalleryManager::GetCorrectOrderAppendingString(Ordering orderBy) {
  switch (orderBy) {
    case Ordering::recent: return QStringLiteral("ordering=-created_at");
    case Ordering::votesCount: return QStringLiteral("ordering=-votes_count");
    case Ordering::rating:
    case Ordering::trending: return QStringLiteral("ordering=-votes_average");
    case Ordering::like: return QStringLiteral("ordering=-like");
    case Ordering::position:
    case Ordering::none: break;
  }
  return QString();
}

// The filters are added only when they hold a value. For "small", recent, a page size of 72 and no
// ids the result ends in "small/?ordering=-created_at&page_size=72".
QString VornGalleryManager::FirstPageAddress(const QString& size, Ordering orderBy, int pageSize,
                                             const std::optional<QString>& userId,
                                             const std::optional<QString>& scratchId,
                                             const std::optional<QString>& pictureID) {
  QString address = AppSettings::Current().Resolve(QStringLiteral("/api/galleries/images/")) + size +
                    QStringLiteral("/?") + GetCorrectOrderAppendingString(orderBy);
  if (userId) address += QStringLiteral("&user_id=") + *userId;
  if (scratchId) address += QStringLiteral("&scratch_id=") + *scratchId;
  address += QStringLiteral("&page_size=") + QString::number(pageSize);
  if (pictureID) address += QStringLiteral("&top_id=") + *pictureID;
  return address;
}

// The pointer leads into the shared list itself, so it must not be kept across a list request:
// emptying or growing the list can leave it dangling. Missing results and a negative index give
// null as well.
const GalleryImage* VornGalleryManager::GetImageForIndex(qsizetype index) const {
  const auto& results = currentMasterGallery.galleryImages.results;
  if (!results || index < 0 || index >= results->size()) return nullptr;
  return &results->at(index);
}

bool VornGalleryManager::ShowLogs() {
  const VornAdsManager* ads = VornAdsManager::Instance();
  return ads && ads->showLogs;
}

// The log line leaves out the query and any user info of the address. A status of 0 means that no
// HTTP answer came, so the transport's error text is logged in its place.
void VornGalleryManager::ShowFailure(const WebRequest& answer) {
  const std::optional<VornHttpError> error = FailureReport::ErrorRecord(answer);
  const QString text = error && error->error ? *error->error : QString();
  Log::Warning(QStringLiteral("gallery: %1 failed: %2")
                   .arg(answer.Url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery),
                        answer.StatusCode() ? QStringLiteral("status %1").arg(answer.StatusCode()) : answer.ErrorText()));
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowDialogue(false, text, text, QStringLiteral("OK"), QString(), nullptr);
}

void VornGalleryManager::SubmitImageToGallery(ResultCallback returnFunc, const engine::Texture& tex) {
  callback = std::move(returnFunc);
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->IsSignedIn()) {
    if (callback) callback(false);
    return;
  }
  auto* publish = new WebRequest(WebRequest::Method::Post,
                                 QUrl(AppSettings::Current().Resolve(QStringLiteral("/api/galleries/image/save/"))), this);
  AuthHeader::Apply(*publish, users->GetUser().GetCurrentUser().token);
  // Without a game manager the artwork is sent with the scratch id 0.
  const VornGameManager* game = VornGameManager::Instance();
  engine::WebForm form;
  // A form with a file goes as multipart/form-data with its boundary in the content type.
  form.AddField(QStringLiteral("size"), QStringLiteral("small"));
  form.AddField(QStringLiteral("scratch_id"), QString::number(game ? game->currentlySelectedNormalPicture.id : 0));
  form.AddFile(QStringLiteral("file"), tex.EncodePng(), QStringLiteral("artwork.png"), "image/png");
  publish->SetForm(form);
  publish->SetCache(WebRequest::Cache::Off);
  publish->OnAnswer(this, [this](WebRequest& answer) {
    // The request is deleted only once control is back in the event loop, so the answer stays
    // readable for the rest of this callback.
    answer.deleteLater();
    const bool accepted = FailureReport::Succeeded(answer);
    if (callback) callback(accepted);
    if (!accepted) ShowFailure(answer);
  });
  request = publish;
  publish->Send();
}

// Each address is requested at most once per generation, which stops a chain of next links that
// leads back to itself. The order, page size and ids matter for a first page only, because a next
// page takes its whole address from the backend.
void VornGalleryManager::GetImagesForGallery(Ordering orderBy, Page page, int pageSize,
                                             const std::optional<QString>& userId,
                                             const std::optional<QString>& scratchId,
                                             const std::optional<QString>& pictureID, ResultCallback returnFunc) {
  QString address;
  if (page == Page::Next) {
    address = currentMasterGallery.galleryImages.next;
    if (address.isEmpty() || requestedPages.contains(address)) {
      if (returnFunc) returnFunc(false);
      return;
    }
  } else {
    currentMasterGallery.EmptyStructure();
    requestedPages.clear();
    // Raising the generation here makes the requests still on their way outdated before the new
    // one is sent.
    ++listGeneration;
    address = FirstPageAddress(VornUtils::GetImageStringAccordingToScreenSize(), orderBy, pageSize, userId, scratchId,
                               pictureID);
  }
  requestedPages.insert(address);
  SendListRequest(address, std::move(returnFunc));
}

// The generation is copied into the callback when the request is made. If a page goes out under
// generation 3 and a first page then raises the counter to 4, the late answer finds 3 against 4
// and is reported false without touching the list.
void VornGalleryManager::SendListRequest(const QString& address, ResultCallback returnFunc) {
  if (ShowLogs()) Log::Info(QStringLiteral("Requesting URL:") + address);
  auto* list = new WebRequest(WebRequest::Method::Get, QUrl(address), this);
  list->OnAnswer(this, [this, generation = listGeneration, returnFunc = std::move(returnFunc)](WebRequest& answer) {
    answer.deleteLater();
    if (ShowLogs()) Log::Info(QStringLiteral("Response:") + answer.Text());
    // A page of a list that a later first page replaced (the wall opened while the gallery tab
    // was loading) would mix another list's artworks into this one.
    if (generation != listGeneration) {
      if (returnFunc) returnFunc(false);
      return;
    }
    if (FailureReport::Succeeded(answer)) {
      // A fresh page with no results of its own: an answer that carries none appends nothing.
      MasterGallery received;
      received.galleryImages.results.reset();
      if (engine::JsonReader::ReadInto(answer.Body(), received.galleryImages)) {
        // The page is appended before the caller is told, because callers read the new Count() in
        // their callback.
        currentMasterGallery.AppendToStructure(received);
        if (returnFunc) returnFunc(true);
        return;
      }
    }
    ShowFailure(answer);
    // A refused answer and a body that can't be read as a page both end here, so the caller hears
    // false exactly once.
    if (returnFunc) returnFunc(false);
  });
  list->Send();
}

// The request belongs to `owner`, not to this manager, and so may outlive it; the guarded pointer
// covers that case. The returned request deletes itself after its answer, so a caller that keeps
// it needs a guarded pointer too.
WebRequest* VornGalleryManager::SendLike(QObject* owner, qint32 imageId, bool isLiked, LikeCallback done) {
  const QString address = AppSettings::Current().Resolve(QStringLiteral("/api/galleries/image/")) +
                          (isLiked ? QStringLiteral("like/") : QStringLiteral("unlike/")) + QString::number(imageId) +
                          QLatin1Char('/');
  Log::Info(QStringLiteral("gallery: ") + address);
  auto* like = new WebRequest(WebRequest::Method::Get, QUrl(address), owner);
  like->SetCache(WebRequest::Cache::Off);
  QPointer<VornGalleryManager> self(this);
  like->OnAnswer(owner, [self, imageId, done = std::move(done)](WebRequest& answer) {
    answer.deleteLater();
    // The count stays empty unless the request succeeded, the body could be read and it names the
    // same artwork. An answer for another id is treated like a failure.
    std::optional<qint32> count;
    if (FailureReport::Succeeded(answer))
      if (const auto read = engine::JsonReader::Read<LikeAnswer>(answer.Body()); read && read->id == imageId)
        count = read->like;
    // The list is updated before `done` runs, so a callback that reads the list already finds the
    // new count.
    if (count && self) self->KeepLikeCount(imageId, *count);
    if (done) done(count);
  });
  like->Send();
  return like;
}

// The loop goes on after a match, since the same artwork can be listed more than once, for example
// when it moves between pages while the user scrolls.
void VornGalleryManager::KeepLikeCount(qint32 imageId, qint32 like) {
  auto& results = currentMasterGallery.galleryImages.results;
  if (!results) return;
  for (GalleryImage& image : *results)
    if (image.id == imageId) image.like = like;
}

}  // namespace app
