/*
 * Builds the addresses of the challenge requests, sends them and reads list answers into two page
 * sets, one of challenges and one of pictures. A public call composes its address and passes Send
 * a handler for the answer. Calls in the held slot run AbortRequest first, so the previous caller
 * is settled before the new request goes out; the trending list and votes go apart and leave that
 * slot alone. Asking for a first page empties the page set before sending, while asking for a next
 * page follows the link the set holds and is refused when that link is empty or already followed.
 */
#include "app/challenges/VornChallengesManager.h"

#include <utility>

#include "app/accounts/VornUserManager.h"
#include "app/core/AppSettings.h"
#include "app/core/AuthHeader.h"
#include "app/core/FailureReport.h"
#include "app/core/VornGameManager.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"

namespace app {

using engine::Log;
using engine::WebRequest;

namespace {

const QString kChallengeList = QStringLiteral("/api/challenges/competitions/small/");

template <class T>
std::optional<T> ReadAnswer(const WebRequest& answer) {
  return engine::JsonReader::Read<T>(answer.Body());
}

// A challenge list answer is the envelope itself; the page set reads it wrapped.
std::optional<AllChallenges> ReadChallengeList(const WebRequest& answer) {
  // The body is wrapped as text before parsing: {"next":"x"} becomes {"challenge":{"next":"x"}},
  // the shape AllChallenges is read from. An empty body gives {"challenge":}, which is not valid
  // JSON.
  return engine::JsonReader::Read<AllChallenges>(QByteArray("{\"challenge\":") + answer.Body() + '}');
}

}  // namespace

// The request is a QObject child of the manager, so it is deleted only after the manager's own
// members are gone. Detaching its handler keeps a late answer from reaching them. The waiting
// caller hears nothing.
VornChallengesManager::~VornChallengesManager() {
  if (request) request->DetachAnswerHandler();
}

// The text carries no leading "&", so callers place the separator themselves. Rating and trending
// give the same order; like and none give an empty string, which leaves the ordering out of the
// address.
QString VornChallengesManager::GetCorrectOrderAppendingString(Ordering orderBy) {
  switch (orderBy) {
    case Ordering::recent: return QStringLiteral("ordering=-created_at");
    case Ordering::votesCount: return QStringLiteral("ordering=-votes_count");
    case Ordering::rating:
    case Ordering::trending: return QStringLiteral("ordering=-votes_average");
    case Ordering::position: return QStringLiteral("ordering=category__position ");
    case Ordering::like:
    case Ordering::none: break;
  }
  return {};
}

// Unlike the ordering text, this one starts with "&" and can be appended directly to an address
// that already has a query. For all and misc it is empty, so no filter is sent.
QString VornChallengesManager::GetCorrectAppendingString(ChallengeType challengeType) {
  switch (challengeType) {
    case ChallengeType::active: return QStringLiteral("&expired=false&started=true");
    case ChallengeType::expired: return QStringLiteral("&expired=true&started=true");
    case ChallengeType::all:
    case ChallengeType::misc: break;
  }
  return {};
}

std::optional<Challenge> VornChallengesManager::GetChallengeForIndex(int index) const {
  const auto& results = allChallenges.challenge.results;
  // With 8 results, index 7 is the last one answered; 8 and -1 give none. The caller gets a copy,
  // which stays valid when the page set is emptied or refilled.
  if (index < 0 || size_t(index) >= results.size()) return std::nullopt;
  return results[size_t(index)];
}

std::optional<ChallengePicture> VornChallengesManager::GetImageForIndex(int index) const {
  if (index < 0 || size_t(index) >= allImages.results.size()) return std::nullopt;
  return allImages.results[size_t(index)];
}

// Gives up the held request and settles its caller. The members are cleared first and the handler
// is detached before Abort, so the aborted request cannot also report through its answer handler:
// the caller hears the abort handler alone, or nothing when there is none.
void VornChallengesManager::AbortRequest() {
  if (!request) return;
  WebRequest* old = request;
  request = nullptr;
  pictureListHeld = false;
  std::function<void()> aborted = std::exchange(requestAborted, nullptr);
  old->DetachAnswerHandler();
  old->Abort();
  old->deleteLater();
  // Runs last because the callback is foreign code that may call back into the manager, and by now
  // no member refers to the old request.
  if (aborted) aborted();
}

// The manager is the parent, but a request normally goes earlier, through deleteLater in Send's
// answer handler or in AbortRequest. Trimming also removes the space that ends the position
// ordering when that parameter comes last.
WebRequest* VornChallengesManager::NewRequest(const QString& address) {
  auto* made = new WebRequest(WebRequest::Method::Get, QUrl(AppSettings::Current().Resolve(address.trimmed())), this);
  made->SetCache(WebRequest::Cache::Off);
  return made;
}

void VornChallengesManager::Send(WebRequest* sent, Slot slot, AnswerHandler onAnswer, std::function<void()> onAbort) {
  // User name and password are taken out of the address before it reaches the log; the query stays
  // in.
  Log::Info(QStringLiteral("challenges: %1").arg(sent->Url().toString(QUrl::RemoveUserInfo)));
  if (slot == Slot::held) {
    request = sent;
    requestAborted = std::move(onAbort);
  }
  sent->OnAnswer(this, [this, slot, onAnswer = std::move(onAnswer)](WebRequest& answer) {
    answer.deleteLater();
    // The slot is released before onAnswer runs, so a callback that starts another held request
    // does not abort the one just answered. The comparison leaves the slot alone if it already
    // belongs to a different request.
    if (slot == Slot::held && request == &answer) {
      request = nullptr;
      requestAborted = nullptr;
      pictureListHeld = false;
    }
    onAnswer(answer);
  });
  sent->Send();
}

// Links are compared after trimming, in the same form in which the callers insert them. If page A
// links to B and B links back to A, A is loaded again once as a link; after that both are in the
// set and paging stops.
std::optional<QString> VornChallengesManager::NextAddress(const QString& next, const QSet<QString>& followed) {
  const QString address = next.trimmed();
  if (address.isEmpty() || followed.contains(address)) return std::nullopt;
  return address;
}

// For a first page the old pictures go before the request is sent, so a failed first load leaves
// the set empty. A next page leaves the set as it is and ignores `firstAddress`.
std::optional<QString> VornChallengesManager::PictureAddress(Page page, const QString& firstAddress) {
  if (page == Page::next) return NextAddress(allImages.next, followedPicturePages);
  allImages.EmptyStructure();
  followedPicturePages.clear();
  return firstAddress;
}

void VornChallengesManager::DownloadPagedChallengeInfo(ChallengeType challengeType, Ordering orderBy, Page page,
                                                       int pageSize, ReturnFunc returnFunc) {
  AbortRequest();
  QString address;
  QString link;
  if (page == Page::next) {
    const auto next = NextAddress(allChallenges.challenge.next, followedChallengePages);
    if (!next) {
      if (returnFunc) returnFunc(false);
      return;
    }
    // The bare link is kept for the followed set, because the filter added below is not part of
    // what NextAddress compares. Ordering and page size are not added to a next page.
    link = *next;
    address = *next + GetCorrectAppendingString(challengeType);
  } else {
    allChallenges.EmptyStructure();
    followedChallengePages.clear();
    // Active challenges by votes, 20 to a page, give
    // "?page_size=20&expired=false&started=true&ordering=-votes_count" after the list path.
    address = kChallengeList + QStringLiteral("?page_size=") + QString::number(pageSize) +
              GetCorrectAppendingString(challengeType) + QLatin1Char('&') + GetCorrectOrderAppendingString(orderBy);
  }
  Send(
      NewRequest(address), Slot::held,
      [this, returnFunc, link](WebRequest& answer) {
        // Stays empty both when the request failed and when the body could not be read, so one
        // branch below handles both.
        std::optional<AllChallenges> read;
        if (FailureReport::Succeeded(answer)) read = ReadChallengeList(answer);
        if (!read) {
          FailureReport::Show(answer);
          if (returnFunc) returnFunc(false);
          return;
        }
        // A link counts as followed once its page is in, so a failed one may be asked again.
        if (!link.isEmpty()) followedChallengePages.insert(link);
        allChallenges.AppendToChallenges(*read);
        if (returnFunc) returnFunc(true);
      },
      [returnFunc] {
        if (returnFunc) returnFunc(false);
      });
}

void VornChallengesManager::DownloadTrendingChallenges(ReturnFunc returnFunc) {
  Send(NewRequest(kChallengeList + QStringLiteral("?ordering=-votes_count&page_size=8")), Slot::apart,
       [this, returnFunc](WebRequest& answer) {
         std::optional<AllChallenges> read;
         if (FailureReport::Succeeded(answer)) read = ReadChallengeList(answer);
         if (!read) {
           FailureReport::Show(answer);
           if (returnFunc) returnFunc(false);
           return;
         }
         // The old set is replaced only once a readable answer is in, so a failure leaves the
         // challenges on show untouched. The followed links belonged to the old set and go with
         // it.
         allChallenges.EmptyStructure();
         followedChallengePages.clear();
         allChallenges.AppendToChallenges(*read);
         if (returnFunc) returnFunc(true);
       },
       nullptr);
}

// The answer goes only to the callback and does not touch the page sets. Failure, an unreadable
// body and an abort all arrive as none, but the abort shows no popup.
void VornChallengesManager::GetChallengeModelForChallengeId(const QString& challengeId, ChallengeFunc returnFunc) {
  AbortRequest();
  Send(
      NewRequest(QStringLiteral("/api/challenges/competition/one/big/") + challengeId + QLatin1Char('/')), Slot::held,
      [returnFunc](WebRequest& answer) {
        std::optional<Challenge> read;
        if (FailureReport::Succeeded(answer)) read = ReadAnswer<Challenge>(answer);
        if (!read) FailureReport::Show(answer);
        if (returnFunc) returnFunc(read);
      },
      [returnFunc] {
        if (returnFunc) returnFunc(std::nullopt);
      });
}

// The slot is emptied before the call, since the callback may ask for another picture list and
// fill it again; clearing it afterwards would lose that new caller.
void VornChallengesManager::ReportPictures(bool ok) {
  ReturnFunc report = std::exchange(callback, nullptr);
  if (report) report(ok);
}

void VornChallengesManager::PictureList(Page page, const QString& firstAddress, ReturnFunc returnFunc) {
  // The callback slot belongs to the newest caller: a picture list in flight is given up without a
  // word, while any other request in flight hears its own false.
  if (pictureListHeld) requestAborted = nullptr;
  callback = std::move(returnFunc);
  AbortRequest();
  const std::optional<QString> address = PictureAddress(page, firstAddress);
  // With no link to follow the new caller hears false at once, although the request that was in
  // flight has already been given up.
  if (!address) return ReportPictures(false);
  const QString link = page == Page::next ? *address : QString();
  Send(NewRequest(*address), Slot::held,
       [this, link](WebRequest& answer) {
         std::optional<ChallengePictures> read;
         if (FailureReport::Succeeded(answer)) read = ReadAnswer<ChallengePictures>(answer);
         if (!read) {
           FailureReport::Show(answer);
           return ReportPictures(false);
         }
         if (!link.isEmpty()) followedPicturePages.insert(link);
         allImages.AppendToCurrentResults(read);
         ReportPictures(true);
       },
       [this] { ReportPictures(false); });
  // Set only here because AbortRequest above resets it. While it is true, a newer picture list
  // silences this one's abort handler, which would otherwise report false to the newer caller
  // through the shared slot.
  pictureListHeld = true;
}

void VornChallengesManager::GetServerImagesForChallenge(int pageSize, Page page, Ordering orderBy,
                                                        const QString& challengeID, ReturnFunc returnFunc) {
  PictureList(page,
              QStringLiteral("/api/challenges/competition/images/small/?challenge_id=") + challengeID +
                  QStringLiteral("&page_size=") + QString::number(pageSize) + QLatin1Char('&') +
                  GetCorrectOrderAppendingString(orderBy),
              std::move(returnFunc));
}

void VornChallengesManager::GetUserImagesForChallenge(int pageSize, Page page, Ordering orderBy,
                                                      const QString& challengeID, ReturnFunc returnFunc,
                                                      const QString& topId, const QString& scratchId) {
  // Newest first for challenge 12, 20 to a page and `topId` 7, the query reads
  // "ordering=-created_at&challenge_id=12&page_size=20&top_id=7". For a next page this address
  // goes unused and the set's own link is followed.
  QString address = QStringLiteral("/api/challenges/user/images/small/?") + GetCorrectOrderAppendingString(orderBy) +
                    QStringLiteral("&challenge_id=") + challengeID + QStringLiteral("&page_size=") +
                    QString::number(pageSize);
  if (!topId.isEmpty()) address += QStringLiteral("&top_id=") + topId;
  if (!scratchId.isEmpty()) address += QStringLiteral("&scratch_id=") + scratchId;
  PictureList(page, address, std::move(returnFunc));
}

// Uses its own callback instead of the shared slot, so a later picture list that aborts it still
// lets its caller hear none. The page it loads stays in the picture set.
void VornChallengesManager::GetSingleServerImageForChallenge(int pageSize, Page page, Ordering orderBy,
                                                             const QString& challengeId, const QString& scratch_id,
                                                             PictureFunc returnFunc) {
  AbortRequest();
  const std::optional<QString> address = PictureAddress(
      page, QStringLiteral("/api/challenges/competition/images/small/?challenge_id=") + challengeId +
                QStringLiteral("&page_size=") + QString::number(pageSize) + QLatin1Char('&') +
                GetCorrectOrderAppendingString(orderBy));
  if (!address) {
    if (returnFunc) returnFunc(std::nullopt);
    return;
  }
  const QString link = page == Page::next ? *address : QString();
  Send(
      NewRequest(*address), Slot::held,
      [this, scratch_id, returnFunc, link](WebRequest& answer) {
        std::optional<ChallengePictures> read;
        if (FailureReport::Succeeded(answer)) read = ReadAnswer<ChallengePictures>(answer);
        if (!read) {
          FailureReport::Show(answer);
          if (returnFunc) returnFunc(std::nullopt);
          return;
        }
        if (!link.isEmpty()) followedPicturePages.insert(link);
        allImages.AppendToCurrentResults(read);
        std::optional<ChallengePicture> found;
        // Searches the whole set, including pages loaded earlier, and compares ids as text: 42
        // matches "42" but not "042". None here means the design is not among the loaded pages,
        // not that the request failed.
        for (const ChallengePicture& picture : allImages.results) {
          if (QString::number(picture.id) == scratch_id) {
            found = picture;
            break;
          }
        }
        if (returnFunc) returnFunc(found);
      },
      [returnFunc] {
        if (returnFunc) returnFunc(std::nullopt);
      });
}

// The request in flight is aborted even when the entry is then refused for want of a signed-in
// user.
void VornChallengesManager::SubmitImageToChallenge(const engine::Texture& texture, ReturnFunc returnFunc) {
  AbortRequest();
  VornUserManager* users = VornUserManager::Instance();
  VornGameManager* selection = VornGameManager::Instance();
  if (!users || !users->IsSignedIn() || !selection) {
    if (returnFunc) returnFunc(false);
    return;
  }
  auto* post = new WebRequest(WebRequest::Method::Post,
                              QUrl(AppSettings::Current().Resolve(QStringLiteral("/api/challenges/user/image/save/"))),
                              this);
  AuthHeader::Apply(*post, users->GetUser().GetCurrentUser().token);
  engine::WebForm form;
  form.AddField(QStringLiteral("size"), QStringLiteral("small"));
  // Both ids are read now, so changing the selection while the upload runs does not alter what is
  // entered.
  form.AddField(QStringLiteral("challenge_id"), QString::number(selection->currentlySelectedChallenge.id));
  form.AddField(QStringLiteral("scratch_id"), QString::number(selection->currentlySelectedChallengePicture.id));
  form.AddFile(QStringLiteral("file"), texture.EncodePng());
  post->SetForm(form);
  post->SetCache(WebRequest::Cache::Off);
  Send(
      post, Slot::held,
      [returnFunc](WebRequest& answer) {
        const bool ok = FailureReport::Succeeded(answer);
        if (!ok) Log::Warning(QStringLiteral("challenges: the entry was not saved (status %1)").arg(answer.StatusCode()));
        if (returnFunc) returnFunc(ok);
      },
      [returnFunc] {
        if (returnFunc) returnFunc(false);
      });
}

// Sent apart, so a vote does not interrupt a list that is loading and several votes can be under
// way together. Only the success of the request is reported; the body of the answer is not read.
void VornChallengesManager::SendVote(const Vote& vote, ReturnFunc returnFunc) {
  auto* post = new WebRequest(WebRequest::Method::Post,
                              QUrl(AppSettings::Current().Resolve(QStringLiteral("/api/challenges/user/image/vote/"))),
                              this);
  // Votes count per user: the backend takes none without the voter's token.
  if (VornUserManager* users = VornUserManager::Instance())
    AuthHeader::Apply(*post, users->GetUser().GetCurrentUser().token);
  post->SetJsonBody(engine::JsonWriter::Write(vote));
  post->SetCache(WebRequest::Cache::Off);
  Send(post, Slot::apart,
       [returnFunc](WebRequest& answer) {
         if (returnFunc) returnFunc(FailureReport::Succeeded(answer));
       },
       nullptr);
}

}  // namespace app
