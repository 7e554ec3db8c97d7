#include "app/ads/VornInternalAdsCell.h"

#include <QUrl>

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
  engine::ui::ImageRef(image).SetSprite(engine::Sprite::WholeTexture(*texture));
  engine::ui::ImageRef(image).SetAspect(engine::ui::Aspect::Preserve);
  if (rectTransform && image) {
    rectTransform->setWidth(double(texture->Width()) / texture->Height() * image->height());
    engine::ui::LayoutElementRef(rectTransform).Rebuild();
  }
  fetched = true;
  emit fetchedChanged();
  if (banerFetched) banerFetched();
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
