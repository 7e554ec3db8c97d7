#include "app/ads/VornInternalAdsCell.h"

#include <QQuickWindow>
#include <QUrl>
#include <cmath>

#include "app/ads/VornInternalAdsManager.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/ImageRef.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/LayoutElementRef.h"

namespace app {

VornInternalAdsCell::VornInternalAdsCell(QObject* parent) : engine::Component(parent) {}

VornInternalAdsCell::~VornInternalAdsCell() { DropRequest(); }

void VornInternalAdsCell::InitAd(const Ad& model) {
  adModel = model;
  emit adChanged();
  DropRequest();
  request = std::make_unique<engine::WebRequest>(engine::WebRequest::Method::Get, QUrl(model.file));
  request->SetCache(engine::WebRequest::Cache::Off);
  request->DownloadTexture(engine::FilterMode::Bilinear);
  request->OnAnswer(this, [this](engine::WebRequest& answer) { OnImage(answer); });
  request->Send();
}

void VornInternalAdsCell::OnImage(engine::WebRequest& answer) {
  if (answer.StatusCode() != 200 || !answer.IsSuccess()) {
    engine::Log::Info(QStringLiteral("house adverts: the banner %1 did not arrive (%2); it is left out")
                          .arg(adModel.file, answer.ErrorText()));
    engine::ui::Discard(HostItem());
    return;
  }
  const std::optional<engine::Texture>& texture = answer.GetTexture();
  // A page that is not a picture leaves the banner empty, and the strip still.
  if (!texture || texture->IsNull() || texture->Height() <= 0) return;
  const engine::Texture shown = FittedToStrip(*texture);
  engine::ui::ImageRef(image).SetSprite(engine::Sprite::WholeTexture(shown));
  engine::ui::ImageRef(image).SetAspect(engine::ui::Aspect::Preserve);
  if (rectTransform && image) {
    rectTransform->setWidth(double(texture->Width()) / texture->Height() * image->height());
    engine::ui::LayoutElementRef(rectTransform).Rebuild();
  }
  // The download's body and picture are not needed any more; the request goes after this answer.
  request.release()->deleteLater();
  fetched = true;
  emit fetchedChanged();
  if (banerFetched) banerFetched();
}

engine::Texture VornInternalAdsCell::FittedToStrip(const engine::Texture& texture) const {
  // Banners come at print size; the strip shows them a few dozen pixels high, and keeping them
  // whole would hold megabytes per banner.
  const double ratio = image && image->window() ? image->window()->effectiveDevicePixelRatio() : 1.0;
  const int height = image ? int(std::ceil(image->height() * ratio)) : 0;
  if (height <= 0 || height >= texture.Height()) return texture;
  return engine::Texture(texture.Image().scaledToHeight(height, Qt::SmoothTransformation), engine::FilterMode::Bilinear);
}

void VornInternalAdsCell::ImagePressed() {
  if (VornInternalAdsManager* manager = VornInternalAdsManager::Instance()) manager->FollowLink(adModel.url);
}

void VornInternalAdsCell::OnDestroy() { DropRequest(); }

void VornInternalAdsCell::DropRequest() {
  if (!request) return;
  request->DetachAnswerHandler();
  request->Abort();
  request.reset();
}

}  // namespace app
