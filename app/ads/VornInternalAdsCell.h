#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <memory>

#include "app/ads/AdsRecords.h"
#include "engine/gfx/Texture.h"
#include "engine/core/Component.h"

namespace engine {
class WebRequest;
}  // namespace engine

namespace app {

// One banner of the house-advert strip: downloads its image, takes the width that keeps the
// image's shape at the strip's height, and follows its link when pressed. A banner whose image
// cannot be fetched removes itself.
class VornInternalAdsCell : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  // The picture that shows the banner (a SpriteImage).
  Q_PROPERTY(QQuickItem* image MEMBER image)
  // The banner's own rectangle in the strip.
  Q_PROPERTY(QQuickItem* rectTransform MEMBER rectTransform)
  Q_PROPERTY(QString link READ Link NOTIFY adChanged)
  Q_PROPERTY(bool fetched READ IsFetched NOTIFY fetchedChanged)

 public:
  explicit VornInternalAdsCell(QObject* parent = nullptr);
  ~VornInternalAdsCell() override;

  // Keeps the advert and starts downloading its image.
  void InitAd(const Ad& model);
  // Bound to the banner's button.
  Q_INVOKABLE void ImagePressed();

  QString Link() const { return adModel.url; }
  bool IsFetched() const { return fetched; }

  Ad adModel;
  // Run once the image has arrived and is shown.
  std::function<void()> banerFetched;

 signals:
  void adChanged();
  void fetchedChanged();

 protected:
  void OnDestroy() override;

 private:
  void OnImage(engine::WebRequest& answer);
  // `texture` no larger than the banner shows it on screen.
  engine::Texture FittedToStrip(const engine::Texture& texture) const;
  void DropRequest();

  QPointer<QQuickItem> image;
  QPointer<QQuickItem> rectTransform;
  std::unique_ptr<engine::WebRequest> request;
  bool fetched = false;
};

}  // namespace app
