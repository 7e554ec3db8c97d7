#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace engine::platform {

struct AdRequest {
  QStringList testDevices;
};

enum class AdPosition { Bottom, Top };

// One advert slot of the advertising service. Events arrive later, on the GUI thread.
class Ad : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

 signals:
  void loaded();
  void failedToLoad(const QString& message);
  void opened();
  void closed();
  void leftApplication();
};

// A smart-size banner: the full screen width, a height chosen by the service.
class BannerAd : public Ad {
  Q_OBJECT

 public:
  using Ad::Ad;
  virtual void SetPosition(AdPosition position) = 0;
  virtual int WidthPixels() const = 0;
  virtual int HeightPixels() const = 0;
};

// The advertising service: initialised once with the app's id, then hands out advert slots.
class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void SetPauseOnBackground(bool pause) = 0;
  virtual void Initialize(const QString& appId) = 0;
  virtual std::unique_ptr<BannerAd> CreateBanner(const QString& adUnitId, AdPosition position) = 0;
  virtual std::unique_ptr<Ad> CreateInterstitial(const QString& adUnitId) = 0;
};

}  // namespace engine::platform
