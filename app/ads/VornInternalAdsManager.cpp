/*
 * Fetches the advert groups from the app's server, keeps the last readable answer and follows the
 * links of tapped adverts. Start launches the Fetch routine, which reads each answer through
 * ReadAds, stores it and has the strip make its adverts; GetAdsWithName serves one group out of
 * the stored answer. Taps enter at FollowLink, which opens outside pages, announces inner places
 * through innerLinkOpened, and loads a challenge before announcing it.
 */
#include "app/ads/VornInternalAdsManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

#include "app/ads/AdLink.h"
#include "app/ads/VornInternalAdsUI.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/core/AppSettings.h"
#include "app/core/PlatformServices.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebRequest.h"

namespace app {

namespace {

void AdsLog(const QString& line) { engine::Log::Info(QStringLiteral("house adverts: ") + line); }

}  // namespace

void VornInternalAdsManager::Start() { RequestAdsAndLoad(); }

void VornInternalAdsManager::RequestAdsAndLoad() {
  // One fetch at a time: a call during a request or the wait between two is dropped, and a call
  // after the routine has ended starts again at attempt 1.
  if (IsRoutineRunning(fetching)) return;
  fetching = StartRoutine(Fetch());
}

engine::Routine VornInternalAdsManager::Fetch() {
  for (int attempt = 1;; ++attempt) {
    engine::WebRequest request(engine::WebRequest::Method::Get,
                               QUrl(AppSettings::Current().Resolve(QStringLiteral("/api/ads/"))));
    // Asked again, the answer must not come from the cache that holds the empty one.
    if (attempt > 1) request.SetCache(engine::WebRequest::Cache::Off);
    request.Send();
    co_await request;
    // A failed request ends the routine at once; the retries are for answers that arrived without
    // banners.
    if (request.StatusCode() != 200 || !request.IsSuccess()) {
      AdsLog(QStringLiteral("none this run (%1)").arg(request.ErrorText()));
      co_return;
    }
    QString error;
    std::optional<AdsResponse> answer = ReadAds(request.Body(), &error);
    if (!answer) {
      AdsLog(QStringLiteral("the answer is not a list of advert groups: %1").arg(error));
      co_return;
    }
    // Stored even when it holds no banners, so it replaces any earlier answer.
    currentAdsResponse = std::move(answer);
    SetupTopAdsBanner();
    // On a first start the embedded server seeds its adverts while the app starts: an answer
    // without a banner is asked again for a while.
    if (HoldsBanners() || attempt >= EmptyAnswerTries) co_return;
    co_await engine::Seconds{EmptyAnswerRetrySeconds};
  }
}

bool VornInternalAdsManager::HoldsBanners() const {
  if (!currentAdsResponse) return false;
  for (const Ads& group : currentAdsResponse->ads)
    if (!group.images.empty()) return true;
  return false;
}

std::optional<AdsResponse> VornInternalAdsManager::ReadAds(const QByteArray& body, QString* error) {
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
  if (!document.isArray()) {
    // A body such as {} parses without an error yet is no array, so it gets the fixed text instead
    // of the parser's.
    if (error) *error = parse.error != QJsonParseError::NoError ? parse.errorString() : QStringLiteral("not an array");
    return std::nullopt;
  }
  AdsResponse response;
  engine::JsonReader::FromObject(QJsonObject{{QStringLiteral("ads"), document.array()}}, response);
  return response;
}

QString VornInternalAdsManager::GetCorrectStringForAdType(AdTypes types) {
  return types == AdTypes::topInner ? QStringLiteral("Top_Inner_Link") : QStringLiteral("Top_Android");
}

// The pointer reaches into currentAdsResponse, so it must not be kept across a new answer. Null
// means no answer or no group of that name, an empty vector a group without adverts; of two groups
// with the same name the first wins.
const std::vector<Ad>* VornInternalAdsManager::GetAdsWithName(AdTypes adType) const {
  if (!currentAdsResponse) return nullptr;
  const QString name = GetCorrectStringForAdType(adType);
  for (const Ads& group : currentAdsResponse->ads)
    if (group.name == name) return &group.images;
  return nullptr;
}

void VornInternalAdsManager::SetupTopAdsBanner() {
  if (VornInternalAdsUI* strip = VornInternalAdsUI::Current()) strip->MakeAndShowAds();
}

void VornInternalAdsManager::FollowLink(const QString& url) {
  const AdLink link = AdLink::Parse(url);
  switch (link.kind) {
    case AdLink::Kind::Outside:
      PlatformServices::OpenLink(url);
      return;
    case AdLink::Kind::Inner:
      if (link.destination == QLatin1String("challenges")) OpenChallenge(link.id);
      else emit innerLinkOpened(link.destination, link.id);
      return;
    case AdLink::Kind::Nowhere:
      AdsLog(QStringLiteral("the link %1 leads nowhere in the app").arg(url));
      return;
  }
}

void VornInternalAdsManager::OpenChallenge(int id) {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!challenges) {
    AdsLog(QStringLiteral("no challenge service to open challenge %1 with").arg(id));
    return;
  }
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  challenges->GetChallengeModelForChallengeId(
      QString::number(id), [self = QPointer<VornInternalAdsManager>(this), id](std::optional<Challenge> challenge) {
        // Hidden before the checks below, so the preloader goes away even when this manager is
        // gone or no challenge came.
        if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
        if (!self || !challenge) return;
        // Set before the signal, so a listener can already read the chosen challenge.
        if (VornGameManager* game = VornGameManager::Instance()) game->currentlySelectedChallenge = *challenge;
        emit self->innerLinkOpened(QStringLiteral("challenges"), id);
      });
}

}  // namespace app
