#pragma once

#include <QPointer>
#include <QStringList>

#include "engine/platform/AdsSdk.h"

namespace engine::platform {

// The test double: every call on the service and its adverts is written to `calls`
// ("Initialize app-1", "Banner unit-b Load", ...); tests make the adverts report with Fire*.
class RecordingAds : public AdsSdk {
 public:
  class RecordingAd : public BannerAd {
   public:
    RecordingAd(QStringList* log, QString name) : log(log), name(std::move(name)) {}
    void Load(const AdRequest& request) override {
      log->append(name + " Load " + request.testDevices.join(','));
      loadedState = false;
    }
    bool IsLoaded() const override { return loadedState; }
    void Show() override { log->append(name + " Show"); }
    void Hide() override { log->append(name + " Hide"); }
    void Destroy() override { log->append(name + " Destroy"); }
    void SetPosition(AdPosition p) override { log->append(name + (p == AdPosition::Bottom ? " Bottom" : " Top")); }
    int WidthPixels() const override { return 540; }
    int HeightPixels() const override { return 90; }

    void FireLoaded() {
      loadedState = true;
      emit loaded();
    }
    void FireFailed(const QString& message) { emit failedToLoad(message); }
    void FireClosed() {
      loadedState = false;
      emit closed();
    }

   private:
    QStringList* log;
    QString name;
    bool loadedState = false;
  };

  void SetPauseOnBackground(bool pause) override { calls.append(pause ? "PauseOnBackground on" : "PauseOnBackground off"); }
  void Initialize(const QString& appId) override { calls.append("Initialize " + appId); }
  std::unique_ptr<BannerAd> CreateBanner(const QString& adUnitId, AdPosition) override {
    calls.append("CreateBanner " + adUnitId);
    auto ad = std::make_unique<RecordingAd>(&calls, "Banner " + adUnitId);
    lastBanner = ad.get();
    return ad;
  }
  std::unique_ptr<Ad> CreateInterstitial(const QString& adUnitId) override {
    calls.append("CreateInterstitial " + adUnitId);
    auto ad = std::make_unique<RecordingAd>(&calls, "Interstitial " + adUnitId);
    lastInterstitial = ad.get();
    return ad;
  }

  QStringList calls;
  // The adverts handed out last; owned by whoever asked for them, so null once they are deleted.
  QPointer<RecordingAd> lastBanner;
  QPointer<RecordingAd> lastInterstitial;
};

}  // namespace engine::platform
