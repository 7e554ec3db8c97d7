/*
 * Creates the simulated adverts and passes each a pointer to this service, through which they read
 * the latency, the failure switch, the engine and the overlay.
 */
#include "engine/platform/SimulatedAds.h"

#include "engine/core/Log.h"
#include "engine/platform/SimulatedAd.h"

namespace engine::platform {

SimulatedAds::SimulatedAds(QQmlEngine* qmlEngine, QQuickItem* overlayItem, QObject* parent)
    : QObject(parent), engine(qmlEngine), overlay(overlayItem) {}

void SimulatedAds::Initialize(const QString& id) {
  // IsInitialized tests for a non-empty id, so a blank one needs this substitute to count as
  // initialised.
  appId = id.trimmed().isEmpty() ? QStringLiteral("unset") : id;
  Log::Info(QStringLiteral("advertising stand-in initialised for %1").arg(appId));
}

std::unique_ptr<BannerAd> SimulatedAds::CreateBanner(const QString& adUnitId, AdPosition position) {
  return std::make_unique<SimulatedAd>(this, SimulatedAd::Format::Banner, adUnitId, position);
}

std::unique_ptr<Ad> SimulatedAds::CreateInterstitial(const QString& adUnitId) {
  // The position is only a filler: Place ignores it for interstitials.
  return std::make_unique<SimulatedAd>(this, SimulatedAd::Format::Interstitial, adUnitId, AdPosition::Bottom);
}

}  // namespace engine::platform
