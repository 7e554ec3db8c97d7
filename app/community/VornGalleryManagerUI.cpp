#include "app/community/VornGalleryManagerUI.h"

#include "app/community/VornGalleryManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RecyclingListRef.h"

namespace app {

VornGalleryManagerUI::VornGalleryManagerUI(QObject* parent) : engine::Component(parent) {}

void VornGalleryManagerUI::Awake() {
  SystemEventCannon::AddToDelegate(this, [this](SystemEvents kind, const QVariant& argument) { WallGone(kind, argument); });
}

void VornGalleryManagerUI::PopulateTopChallengeHeadings() {
  if (!rect || !trendingButtonTemplate) return;
  for (QQuickItem* child : rect->childItems()) engine::ui::Discard(child);
  QString error;
  QQuickItem* trending = engine::ui::InstantiateItem(*trendingButtonTemplate, *rect, &error);
  if (trending && tGroup) tGroup->add(trending);
}

void VornGalleryManagerUI::PopulateTrendingScroll() { Populate(true); }

void VornGalleryManagerUI::PopulateRecentScroll() { Populate(false); }

void VornGalleryManagerUI::Populate(bool popular) {
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery || !guard.TryStart()) return;
  emit loadingChanged();
  lastSelectedTabIsPopular = popular;
  emit tabChanged();
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  engine::ui::RecyclingListRef(loopRect).Clear();
  QPointer<VornGalleryManagerUI> self(this);
  gallery->GetImagesForGallery(popular ? Ordering::like : Ordering::recent, VornGalleryManager::Page::First, pageSize,
                               std::nullopt, std::nullopt, std::nullopt, [self](bool ok) {
                                 if (!self) return;
                                 if (ok)
                                   if (const VornGalleryManager* loaded = VornGalleryManager::Instance())
                                     engine::ui::RecyclingListRef(self->loopRect).Reset(int(loaded->Count()));
                                 if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
                                 self->guard.Clear();
                                 emit self->loadingChanged();
                               });
}

void VornGalleryManagerUI::ScrollViewEndReached() {
  const engine::ui::RecyclingListRef list(loopRect);
  // 1 is the top and 0 the bottom: the next page is asked for once half the list is passed.
  if (list.Count() == 0 || list.NormalizedPosition().y() > 0.5) return;
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery || gallery->currentMasterGallery.galleryImages.next.isEmpty() || !guard.TryStart()) return;
  emit loadingChanged();
  QPointer<VornGalleryManagerUI> self(this);
  gallery->GetImagesForGallery(Ordering::none, VornGalleryManager::Page::Next, pageSize, std::nullopt, std::nullopt,
                               std::nullopt, [self](bool ok) {
                                 if (!self) return;
                                 if (ok)
                                   if (const VornGalleryManager* loaded = VornGalleryManager::Instance())
                                     engine::ui::RecyclingListRef(self->loopRect).Extend(int(loaded->Count()));
                                 self->guard.Clear();
                                 emit self->loadingChanged();
                               });
}

void VornGalleryManagerUI::WallGone(SystemEvents kind, const QVariant&) {
  if (kind != SystemEvents::wallClosed) return;
  Populate(lastSelectedTabIsPopular);
}

}  // namespace app
