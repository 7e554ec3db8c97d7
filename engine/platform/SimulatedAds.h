#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include "engine/platform/AdsSdk.h"

class QQmlEngine;

namespace engine::platform {

// The advertising stand-in for the desktop: no network; loads succeed after `latencySeconds` of
// the frame clock (real time, not slowed by the time scale) unless `failEveryLoad` is set, for
// tests and for people who run without adverts. Placeholders are drawn over `overlay`, if given.
class SimulatedAds : public QObject, public AdsSdk {
  Q_OBJECT

 public:
  SimulatedAds(QQmlEngine* engine = nullptr, QQuickItem* overlay = nullptr, QObject* parent = nullptr);

  void SetPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
  void Initialize(const QString& appId) override;
  std::unique_ptr<BannerAd> CreateBanner(const QString& adUnitId, AdPosition position) override;
  std::unique_ptr<Ad> CreateInterstitial(const QString& adUnitId) override;

  bool IsInitialized() const { return !appId.isEmpty(); }
  QQmlEngine* Engine() const { return engine; }
  QQuickItem* Overlay() const { return overlay; }

  bool failEveryLoad = false;
  double latencySeconds = 0.5;
  bool pauseOnBackground = false;

 private:
  QQmlEngine* engine;
  QPointer<QQuickItem> overlay;
  QString appId;
};

}  // namespace engine::platform
