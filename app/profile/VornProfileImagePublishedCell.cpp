/*
 * Fills a reusable grid cell with the preview of one gallery image. An index leads through
 * InitCell to GetAndSetImage, which picks an address and starts LoadPreview; that routine tries
 * the image cache first and the network second. The loading id ties the cell to its one running
 * routine, so reuse or clearing can stop it before another image is due.
 */
#include "app/profile/VornProfileImagePublishedCell.h"

#include "app/catalogue/VornImageCacheManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUtils.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

void VornProfileImagePublishedCell::ScrollCellIndex(int idx) {
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  const GalleryImage* image = gallery ? gallery->GetImageForIndex(idx) : nullptr;
  // An index without a gallery image empties the cell, so a reused one does not keep its former
  // picture.
  if (image) InitCell(*image);
  else ScrollCellReturn();
}

void VornProfileImagePublishedCell::ScrollCellReturn() {
  // Stopped before the clearing below, so that a late result cannot fill a cell already given
  // back.
  if (loading) StopRoutine(loading);
  loading = 0;
  galleryImage.reset();
  engine::ui::RawImageRef(mainImage).SetTexture({});
  SetLoaded(false);
}

void VornProfileImagePublishedCell::InitCell(const GalleryImage& im) {
  galleryImage = im;
  GetAndSetImage();
}

void VornProfileImagePublishedCell::GetAndSetImage() {
  if (loading) StopRoutine(loading);
  engine::ui::RawImageRef(mainImage).SetTexture({});
  SetLoaded(false);
  // An absent address and an empty one count the same: with preview_sd absent and preview_hd
  // empty, the third source is asked. If that is empty too, the cell stays blank and not loaded.
  // InitCell must have set galleryImage first.
  QString address = galleryImage->preview_sd.value_or(QString());
  if (address.isEmpty()) address = galleryImage->preview_hd.value_or(QString());
  if (address.isEmpty()) address = galleryImage->GetCorrectImageUrlForPreview(false);
  if (!address.isEmpty()) loading = StartRoutine(LoadPreview(address));
}

engine::Routine VornProfileImagePublishedCell::LoadPreview(QString address) {
  if (VornImageCacheManager* cache = VornImageCacheManager::Instance(); cache && cache->DoesImageExistWithUrl(address)) {
    std::optional<engine::Texture> cached;
    co_await cache->GetImageFromCacheThreaded(address, VornUtils::GetImageSizeAccordingToScreenSize(),
                                              [&cached](const std::optional<engine::Texture>& t) { cached = t; });
    // A cache entry that yields no texture is no failure: control falls through to the download.
    if (cached) {
      loading = 0;
      Show(*cached);
      co_return;
    }
  }
  // A cell taken back meanwhile stops the routine, and the download goes with it.
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(address));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.DownloadTexture(engine::FilterMode::Bilinear);
  request.Send();
  co_await request;
  // Cleared as soon as the wait ends, on failure too, so that the id no longer names a routine to
  // stop.
  loading = 0;
  if (!request.IsSuccess() || !request.GetTexture()) {
    engine::Log::Warning(QStringLiteral("profile: the published image %1 did not download").arg(address));
    co_return;
  }
  Show(*request.GetTexture());
  if (VornImageCacheManager* cache = VornImageCacheManager::Instance())
    cache->SaveImageWithUrl(address, *request.GetTexture());
}

void VornProfileImagePublishedCell::Show(const engine::Texture& texture) {
  engine::ui::RawImageRef image(mainImage);
  image.SetAspect(engine::ui::Aspect::Preserve);
  image.SetTexture(texture);
  SetLoaded(true);
}

void VornProfileImagePublishedCell::SetLoaded(bool value) {
  // Repeated values emit nothing, so clearing an already empty cell does not wake the bindings.
  if (loaded == value) return;
  loaded = value;
  emit loadedChanged();
}

void VornProfileImagePublishedCell::ImageClicked() {
  if (!galleryImage) return;
  if (VornGameManager* game = VornGameManager::Instance()) {
    // Mode and picture id are stored before the wall is shown, so they are in place when it
    // appears.
    game->wallShowingMode = WallShowingMode::gallery;
    game->currentlySelectedPictureGalleryPictureID = QString::number(galleryImage->id);
  }
  if (auto* screens = engine::ui::UIScreenManager::Instance()) screens->Show(QStringLiteral("Wall"), QStringLiteral("Menu"));
}

}  // namespace app
