#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "app/core/ChallengeRecords.h"
#include "app/core/Ordering.h"
#include "engine/core/PersistentSingleton.h"

namespace engine {
class Texture;
class WebRequest;
}  // namespace engine

namespace app {

// Talks to the backend's challenge endpoints. It holds one page set of challenges and one of
// challenge pictures (designs or entries), which the challenge screens read by index: whichever
// screen asked last owns them. One request runs at a time; a new one aborts the one in flight,
// whose caller then hears false (or nothing) without a popup, unless a newer picture list took
// over its callback. Failed lists and lookups show the error popup once.
class VornChallengesManager : public PLUMVALE_PERSISTENT_SINGLETON(VornChallengesManager) {
  Q_OBJECT
  QML_ELEMENT

 public:
  enum class Page { first, next };
  using ReturnFunc = std::function<void(bool ok)>;
  using ChallengeFunc = std::function<void(std::optional<Challenge>)>;
  using PictureFunc = std::function<void(std::optional<ChallengePicture>)>;

  using PersistentSingleton::PersistentSingleton;
  ~VornChallengesManager() override;

  static QString GetCorrectOrderAppendingString(Ordering orderBy);
  static QString GetCorrectAppendingString(ChallengeType challengeType);

  void DownloadPagedChallengeInfo(ChallengeType challengeType, Ordering orderBy, Page page, int pageSize,
                                  ReturnFunc returnFunc);
  // The most voted challenges; it neither aborts nor is aborted, but refills the same page set.
  void DownloadTrendingChallenges(ReturnFunc returnFunc);
  void GetChallengeModelForChallengeId(const QString& challengeId, ChallengeFunc returnFunc);
  // The designs of a challenge.
  void GetServerImagesForChallenge(int pageSize, Page page, Ordering orderBy, const QString& challengeID,
                                   ReturnFunc returnFunc);
  // The entries of a challenge; `topId` puts that entry first, `scratchId` keeps those coloured
  // from that design.
  void GetUserImagesForChallenge(int pageSize, Page page, Ordering orderBy, const QString& challengeID,
                                 ReturnFunc returnFunc, const QString& topId = {}, const QString& scratchId = {});
  // Asks for the designs like GetServerImagesForChallenge and answers the one with `scratch_id`.
  void GetSingleServerImageForChallenge(int pageSize, Page page, Ordering orderBy, const QString& challengeId,
                                        const QString& scratch_id, PictureFunc returnFunc);
  // Enters the artwork in the selected challenge as coloured from the selected design; false at
  // once when nobody is signed in. Failures show no popup.
  void SubmitImageToChallenge(const engine::Texture& texture, ReturnFunc returnFunc);
  // Rates an entry for the signed-in user. Failures show no popup.
  void SendVote(const Vote& vote, ReturnFunc returnFunc);

  const AllChallenges& GetChallenges() const { return allChallenges; }
  const ChallengePictures& GetImages() const { return allImages; }
  std::optional<Challenge> GetChallengeForIndex(int index) const;
  std::optional<ChallengePicture> GetImageForIndex(int index) const;

 private:
  using AnswerHandler = std::function<void(engine::WebRequest&)>;

  // Aborts the request in flight; its caller hears `onAbort`, when it has one.
  void AbortRequest();
  engine::WebRequest* NewRequest(const QString& address);
  // Sends `request` as the one in flight (or, for the trending list, beside it).
  enum class Slot { held, apart };
  void Send(engine::WebRequest* request, Slot slot, AnswerHandler onAnswer, std::function<void()> onAbort);
  // The further-page address of a page set, or none when there is none to follow: no link, or
  // one whose page already came in for this page set (a backend whose links go round).
  static std::optional<QString> NextAddress(const QString& next, const QSet<QString>& followed);
  // The address of a picture page: the next link, or `firstAddress` with the page set emptied.
  std::optional<QString> PictureAddress(Page page, const QString& firstAddress);
  void PictureList(Page page, const QString& firstAddress, ReturnFunc returnFunc);
  // Hands the picture-list answer to whoever holds the callback slot now, and clears it.
  void ReportPictures(bool ok);

  AllChallenges allChallenges;
  ChallengePictures allImages;
  ReturnFunc callback;
  QPointer<engine::WebRequest> request;
  std::function<void()> requestAborted;
  // The request in flight is a picture list, whose caller holds `callback`.
  bool pictureListHeld = false;
  QSet<QString> followedChallengePages;
  QSet<QString> followedPicturePages;
};

}  // namespace app
