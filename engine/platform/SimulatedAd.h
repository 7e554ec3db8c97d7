#pragma once

#include <QPointer>
#include <QQuickItem>

#include "engine/platform/AdsSdk.h"

class QQmlEngine;

namespace engine::platform {

class SimulatedAds;

// A banner or interstitial of the advertising stand-in: loads after the service's latency on the
// frame clock, shows a placeholder clearly marked as an advert, and never touches the network.
class SimulatedAd : public BannerAd {
  Q_OBJECT

 public:
  enum class Format { Banner, Interstitial };

  SimulatedAd(SimulatedAds* service, Format format, QString adUnitId, AdPosition position);
  ~SimulatedAd() override;

  void Load(const AdRequest& request) override;
  bool IsLoaded() const override { return isLoaded; }
  void Show() override;
  void Hide() override;
  void Destroy() override;
  void SetPosition(AdPosition value) override;
  int WidthPixels() const override;
  int HeightPixels() const override;

  Format GetFormat() const { return format; }
  QQuickItem* Placeholder() const { return placeholder; }
  bool IsShowing() const { return placeholder && placeholder->isVisible(); }

 public slots:
  // What the user does on the placeholder.
  void CloseTapped();
  void CreativeTapped();

 private:
  void MakePlaceholder();
  void Place();

  QPointer<SimulatedAds> service;
  Format format;
  QString adUnitId;
  AdPosition position;
  bool isLoaded = false;
  bool destroyed = false;
  quint64 loadGeneration = 0;
  QPointer<QQuickItem> placeholder;
};

}  // namespace engine::platform
