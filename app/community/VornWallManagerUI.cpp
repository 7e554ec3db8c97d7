#include "app/community/VornWallManagerUI.h"

#include "app/community/VornGalleryManager.h"
#include "app/core/SystemEventCannon.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/ui/RecyclingListRef.h"
#include "engine/ui/TextRef.h"

namespace app {

VornWallManagerUI::VornWallManagerUI(QObject* parent) : engine::Component(parent) {}

void VornWallManagerUI::Init() {
  const VornGameManager* game = VornGameManager::Instance();
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!game || !gallery) return;
  switch (game->wallShowingMode) {
    case WallShowingMode::featured:
      MakeAndShowGallery(game->currentlySelectedWallUser, game->currentlySelectedPictureGalleryPictureID);
      break;
    case WallShowingMode::gallery:
    case WallShowingMode::similar:
      if (gallery->currentlySelectedWallGalleryPicture)
        MakeAndShowGallery(QString::number(gallery->currentlySelectedWallGalleryPicture->user.id),
                           game->currentlySelectedPictureGalleryPictureID);
      break;
    // Challenge entries come from the challenge screens; the local mode shows saved artworks
    // and asks for nothing.
    case WallShowingMode::challenge:
    case WallShowingMode::local: break;
  }
}

void VornWallManagerUI::AnimatedOut() {
  guard.Clear();
  SystemEventCannon::FireEvent(SystemEvents::wallClosed);
}

void VornWallManagerUI::MakeAndShowGallery(const QString& userId, const QString& imageID) {
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery || !guard.TryStart()) return;
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  engine::ui::RecyclingListRef(loopRect).Clear();
  engine::ui::TextRef(title).SetPlainText(UserGalleryTitle);
  // An empty top id would be an invalid filter: no artwork is put first then.
  const std::optional<QString> top = imageID.isEmpty() ? std::nullopt : std::optional<QString>(imageID);
  QPointer<VornWallManagerUI> self(this);
  gallery->GetImagesForGallery(Ordering::none, VornGalleryManager::Page::First, pageSize, userId, std::nullopt, top,
                               [self](bool ok) {
                                 if (!self) return;
                                 if (ok)
                                   if (const VornGalleryManager* loaded = VornGalleryManager::Instance())
                                     engine::ui::RecyclingListRef(self->loopRect).Reset(int(loaded->Count()));
                                 if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
                                 self->guard.Clear();
                               });
}

void VornWallManagerUI::ScrollViewEndReached() {
  const engine::ui::RecyclingListRef list(loopRect);
  // 0 is the very bottom: the wall pages only at its end.
  if (list.Count() == 0 || list.NormalizedPosition().y() > 0.001) return;
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery || gallery->currentMasterGallery.galleryImages.next.isEmpty() || !guard.TryStart()) return;
  QPointer<VornWallManagerUI> self(this);
  gallery->GetImagesForGallery(Ordering::none, VornGalleryManager::Page::Next, pageSize, std::nullopt, std::nullopt,
                               std::nullopt, [self](bool ok) {
                                 if (!self) return;
                                 if (ok)
                                   if (const VornGalleryManager* loaded = VornGalleryManager::Instance())
                                     engine::ui::RecyclingListRef(self->loopRect).Extend(int(loaded->Count()));
                                 self->guard.Clear();
                               });
}

}  // namespace app
