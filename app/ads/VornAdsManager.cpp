/*
 * Runs the banner and the interstitial through the advertising service. Start initialises the
 * service and requests both adverts; from then on the adverts' signals reach the Handle methods,
 * which show a loaded banner, load a closed interstitial again and otherwise write a log line. The
 * banner is made anew for each request, while the interstitial is one object loaded repeatedly.
 * Sdk() picks the service: the one given through SetSdk, or a simulated one made on first use.
 */
#include "app/ads/VornAdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SimulatedAds.h"

namespace app {

namespace {

// Not owned here: whoever calls SetSdk must keep the service alive while the manager uses it.
engine::platform::AdsSdk* sharedSdk = nullptr;

void AdLog(const QString& line) { engine::Log::Info(QStringLiteral("Ads: ") + line); }

}  // namespace

VornAdsManager::VornAdsManager(QObject* parent) : PersistentSingleton(parent) {}

VornAdsManager::~VornAdsManager() {
  // The adverts belong to the service; they go before it does.
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
}

void VornAdsManager::SetSdk(engine::platform::AdsSdk* sdk) { sharedSdk = sdk; }

// A service given through SetSdk wins even after ownSdk was made, but adverts created earlier stay
// with the service that made them.
engine::platform::AdsSdk* VornAdsManager::Sdk() {
  if (sharedSdk) return sharedSdk;
  if (!ownSdk) {
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    ownSdk = std::make_unique<engine::platform::SimulatedAds>(scenes ? scenes->Engine() : nullptr,
                                                              scenes ? scenes->PersistentLayer() : nullptr);
  }
  return ownSdk.get();
}

void VornAdsManager::Start() {
  engine::platform::AdsSdk* sdk = Sdk();
  sdk->SetPauseOnBackground(true);
  // The app id is read once, here, so a later SetAppId does not reach the service.
  sdk->Initialize(appID.android);
  RequestBanner();
  RequestInterstitial();
  StartRoutine(KeepBannerAtTheBottom());
}

// Repositions at about 2, 9, 16 seconds and so on after the start, whichever banner is current
// then; with no banner the pass does nothing.
engine::Routine VornAdsManager::KeepBannerAtTheBottom() {
  co_await engine::Seconds{FirstBannerPositionSeconds};
  for (;;) {
    SetBannerPosition();
    co_await engine::Seconds{BannerPositionEverySeconds};
  }
}

engine::platform::AdRequest VornAdsManager::CreateAdRequest() const {
  engine::platform::AdRequest request;
  if (!testDeviceId.isEmpty()) request.testDevices.append(testDeviceId);
  return request;
}

void VornAdsManager::RequestBanner() {
  // The old banner is destroyed before the new one is made, so the two never share the bottom
  // edge, and its signals end with it.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  bannerView = Sdk()->CreateBanner(bannerID.android, engine::platform::AdPosition::Bottom);
  if (!bannerView) {
    AdLog(QStringLiteral("the advertising service gave no banner"));
    return;
  }
  engine::platform::BannerAd* banner = bannerView.get();
  // Connected before Load, so an answer that comes during that call is heard too.
  connect(banner, &engine::platform::Ad::loaded, this, &VornAdsManager::HandleAdLoaded);
  connect(banner, &engine::platform::Ad::failedToLoad, this, &VornAdsManager::HandleAdFailedToLoad);
  connect(banner, &engine::platform::Ad::opened, this, &VornAdsManager::HandleAdOpened);
  connect(banner, &engine::platform::Ad::closed, this, &VornAdsManager::HandleAdClosed);
  connect(banner, &engine::platform::Ad::leftApplication, this, &VornAdsManager::HandleAdLeftApplication);
  banner->Load(CreateAdRequest());
  AdLog(QStringLiteral("banner requested, %1 x %2").arg(banner->WidthPixels()).arg(banner->HeightPixels()));
}

void VornAdsManager::ShowBanner() {
  if (!bannerView || hideBanner) {
    RequestBanner();
    return;
  }
  bannerView->Show();
}

void VornAdsManager::HideBanner() {
  // HandleAdLoaded reads this flag, so a banner still loading is not shown when it arrives.
  hideBanner = true;
  if (bannerView) bannerView->Hide();
}

void VornAdsManager::SetBannerPosition() {
  if (bannerView) bannerView->SetPosition(engine::platform::AdPosition::Bottom);
}

void VornAdsManager::RequestInterstitial() {
  if (!interstitial) {
    // The id is read only while no interstitial exists; a later SetInterstitialId does not change
    // the one already made.
    interstitial = Sdk()->CreateInterstitial(interstitialID.android);
    if (!interstitial) {
      AdLog(QStringLiteral("the advertising service gave no interstitial"));
      return;
    }
    // Once per object: every later request reuses it, so a close is heard exactly once.
    engine::platform::Ad* ad = interstitial.get();
    connect(ad, &engine::platform::Ad::loaded, this, &VornAdsManager::HandleInterstitialLoaded);
    connect(ad, &engine::platform::Ad::failedToLoad, this, &VornAdsManager::HandleInterstitialFailedToLoad);
    connect(ad, &engine::platform::Ad::opened, this, &VornAdsManager::HandleInterstitialOpened);
    connect(ad, &engine::platform::Ad::closed, this, &VornAdsManager::HandleInterstitialClosed);
    connect(ad, &engine::platform::Ad::leftApplication, this, &VornAdsManager::HandleInterstitialLeftApplication);
  }
  interstitial->Load(CreateAdRequest());
}

// An interstitial that is not ready is requested but not shown once it arrives, since
// HandleInterstitialLoaded only logs; the caller has to ask again.
void VornAdsManager::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    return;
  }
  RequestInterstitial();
  AdLog(QStringLiteral("interstitial is not ready yet"));
}

void VornAdsManager::HandleAdLoaded() {
  if (!bannerView) return;
  if (!hideBanner) bannerView->Show();
  AdLog(QStringLiteral("banner loaded, %1 x %2 pixels").arg(bannerView->WidthPixels()).arg(bannerView->HeightPixels()));
}

void VornAdsManager::HandleAdFailedToLoad(const QString& message) {
  AdLog(QStringLiteral("banner failed to load: %1").arg(message));
}
void VornAdsManager::HandleAdOpened() { AdLog(QStringLiteral("banner opened")); }
void VornAdsManager::HandleAdClosed() { AdLog(QStringLiteral("banner closed")); }
void VornAdsManager::HandleAdLeftApplication() { AdLog(QStringLiteral("banner left the application")); }

void VornAdsManager::HandleInterstitialLoaded() { AdLog(QStringLiteral("interstitial loaded")); }
void VornAdsManager::HandleInterstitialFailedToLoad(const QString& message) {
  AdLog(QStringLiteral("interstitial failed to load: %1").arg(message));
}
void VornAdsManager::HandleInterstitialOpened() { AdLog(QStringLiteral("interstitial opened")); }
// Loading again here gets the next one ready. A failed load is only logged, and the next
// ShowInterstitial repeats the request.
void VornAdsManager::HandleInterstitialClosed() {
  AdLog(QStringLiteral("interstitial closed"));
  RequestInterstitial();
}
void VornAdsManager::HandleInterstitialLeftApplication() { AdLog(QStringLiteral("interstitial left the application")); }

}  // namespace app
