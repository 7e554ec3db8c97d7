/*
 * Fills a cell with one featured artist and turns a tap into a visit to that artist's wall.
 * Initialize() copies the record, which the picture download and Clicked() then read. The picture
 * is cut round by CellPicture and, once shown, handed to the image cache under its address.
 */
#include "app/community/FeaturedUserCellUI.h"

#include "app/catalogue/VornImageCacheManager.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

FeaturedUserCellUI::FeaturedUserCellUI(QObject* parent) : engine::Component(parent) {}

void FeaturedUserCellUI::Initialize(const FeaturedUser& featuredUser) {
  if (QQuickItem* host = HostItem()) host->setVisible(true);
  cellUser = featuredUser;
  emit userChanged();
  GetImage();
  engine::ui::TextRef(username).SetPlainText(cellUser.username);
}

void FeaturedUserCellUI::GetImage() {
  // preview_sd is preferred; preview_hd is used only when the former is empty.
  const QString url = cellUser.preview_sd.isEmpty() ? cellUser.preview_hd : cellUser.preview_sd;
  // A picture that does not come leaves the round placeholder, without the spinner.
  picture.SetItems(img, nullptr, loadingImage);
  // The answer may come after the cell is gone, so the callback checks a guarded pointer before it
  // touches anything.
  QPointer<FeaturedUserCellUI> self(this);
  picture.Load(this, url, engine::WebRequest::Cache::Allowed, cellUser.id, CellPicture::Shape::Round, [self, url](bool shown) {
    if (!self) return;
    // CellPicture hides the spinner itself only on success; this line covers the failed download.
    if (self->loadingImage) self->loadingImage->setVisible(false);
    if (!shown) return;
    // The texture stored is the one already cut to a circle, not the picture as downloaded.
    if (VornImageCacheManager* cache = VornImageCacheManager::Instance())
      cache->SaveImageWithUrl(url, self->picture.Texture());
  });
}

void FeaturedUserCellUI::Clicked() {
  VornGameManager* game = VornGameManager::Instance();
  if (!game) return;
  // The mode and the artist's id are set before the screen changes, so the choice is in place when
  // the wall opens.
  game->wallShowingMode = WallShowingMode::featured;
  game->currentlySelectedWallUser = QString::number(cellUser.id);
  // A featured wall starts from the artist's newest artwork, not from one tapped elsewhere.
  game->currentlySelectedPictureGalleryPictureID.clear();
  if (auto* screens = engine::ui::UIScreenManager::Instance()) screens->Show(QStringLiteral("Wall"), QStringLiteral("Menu"));
}

}  // namespace app
