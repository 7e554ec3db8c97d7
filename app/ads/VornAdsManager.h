#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <memory>

#include "engine/core/PersistentSingleton.h"
#include "engine/platform/AdsSdk.h"

namespace app {

// An advert identifier per platform; the app reads the android one.
struct Ids {
  QString android;
  QString ios;
  QString editor;
};

// Drives the advertising service for the whole run: initialises it once, keeps one banner at the
// bottom of the screen and one interstitial preloaded, and shows them when other screens ask.
// Also carries the app-wide switch for verbose request logging.
class VornAdsManager : public PLUMVALE_PERSISTENT_SINGLETON(VornAdsManager) {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString appID READ AppId WRITE SetAppId)
  Q_PROPERTY(QString bannerID READ BannerId WRITE SetBannerId)
  Q_PROPERTY(QString interstitialID READ InterstitialId WRITE SetInterstitialId)
  Q_PROPERTY(QString testDeviceId MEMBER testDeviceId)
  Q_PROPERTY(bool showLogs MEMBER showLogs NOTIFY showLogsChanged)

 public:
  static constexpr double FirstBannerPositionSeconds = 2;
  static constexpr double BannerPositionEverySeconds = 7;

  explicit VornAdsManager(QObject* parent = nullptr);
  ~VornAdsManager() override;

  // The advertising service the managers use. Without one the manager makes the desktop
  // stand-in when it starts, drawing its placeholders above the scenes.
  static void SetSdk(engine::platform::AdsSdk* sdk);

  Ids appID{QStringLiteral("plumvale-app-test"), QStringLiteral("plumvale-app-test"), QStringLiteral("unused")};
  Ids bannerID{QStringLiteral("plumvale-banner-test"), QStringLiteral("plumvale-banner-test"), QStringLiteral("unused")};
  Ids interstitialID{QStringLiteral("plumvale-interstitial-test"), QStringLiteral("plumvale-interstitial-test"),
                     QStringLiteral("unused")};
  QString testDeviceId = QStringLiteral("plumvale-test-device");
  bool showLogs = false;
  bool hideBanner = false;

  Q_INVOKABLE void ShowBanner();
  Q_INVOKABLE void HideBanner();
  Q_INVOKABLE void ShowInterstitial();
  Q_INVOKABLE void SetBannerPosition();

  void RequestBanner();
  void RequestInterstitial();
  engine::platform::AdRequest CreateAdRequest() const;

  engine::platform::BannerAd* BannerView() const { return bannerView.get(); }
  engine::platform::Ad* Interstitial() const { return interstitial.get(); }

  // The banner's events.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const QString& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  // The interstitial's events.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const QString& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

  QString AppId() const { return appID.android; }
  void SetAppId(const QString& id) { appID.android = id; }
  QString BannerId() const { return bannerID.android; }
  void SetBannerId(const QString& id) { bannerID.android = id; }
  QString InterstitialId() const { return interstitialID.android; }
  void SetInterstitialId(const QString& id) { interstitialID.android = id; }

 signals:
  void showLogsChanged();

 protected:
  void Start() override;

 private:
  engine::Routine KeepBannerAtTheBottom();
  engine::platform::AdsSdk* Sdk();

  std::unique_ptr<engine::platform::AdsSdk> ownSdk;
  std::unique_ptr<engine::platform::BannerAd> bannerView;
  std::unique_ptr<engine::platform::Ad> interstitial;
};

}  // namespace app
