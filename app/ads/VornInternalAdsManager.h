#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "app/ads/AdsRecords.h"
#include "engine/core/PersistentSingleton.h"

namespace app {

// The house adverts: fetched from the backend once per run (again for a while when the answer
// holds none) and kept for every later visit to the main menu, handed to the menu's strip, and
// followed when one is tapped. An outside link opens in the system's browser; a link into the
// app is announced with innerLinkOpened for the screens that own the place it names (the main
// menu's tabs and category rows). A challenge is fetched first, under the busy indicator, and
// becomes the selected challenge; one that cannot be fetched leads nowhere.
class VornInternalAdsManager : public PLUMVALE_PERSISTENT_SINGLETON(VornInternalAdsManager) {
  Q_OBJECT
  QML_ELEMENT

 public:
  using PersistentSingleton::PersistentSingleton;

  // An answer without a single banner is asked again this often, this far apart.
  static constexpr int EmptyAnswerTries = 15;
  static constexpr double EmptyAnswerRetrySeconds = 2.0;

  // GET the adverts; on a status-200 answer keep it and fill the strip (asking again a while
  // later when it holds no banner).
  Q_INVOKABLE void RequestAdsAndLoad();
  // The banners of the first group named after `adType`; null while no answer is held or when
  // the answer has no such group.
  const std::vector<Ad>* GetAdsWithName(AdTypes adType) const;
  static QString GetCorrectStringForAdType(AdTypes types);
  // Fills the main menu's strip, when there is one, with the adverts held.
  void SetupTopAdsBanner();
  // Follows a tapped advert's link (see AdLink).
  void FollowLink(const QString& url);
  // Whether the held answer has at least one banner.
  bool HoldsBanners() const;

  // The adverts endpoint's bare array of groups; none when the text is not one.
  static std::optional<AdsResponse> ReadAds(const QByteArray& body, QString* error = nullptr);

  std::optional<AdsResponse> currentAdsResponse;

 signals:
  // A tapped advert leads to `destination` ("library", "category", "challenges", "myWork",
  // "gallery"), with the id of the category or challenge (-1 for the others). For "challenges"
  // the challenge is VornGameManager's selected one by then.
  void innerLinkOpened(const QString& destination, int id);

 protected:
  void Start() override;

 private:
  engine::Routine Fetch();
  void OpenChallenge(int id);
  RoutineId fetching = 0;
};

}  // namespace app
