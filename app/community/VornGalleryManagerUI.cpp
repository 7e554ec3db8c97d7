/*
 * Fills the gallery tab: the heading toggles on top and the recycled list of artworks below.
 * Populate starts a tab with a first page and ScrollViewEndReached extends it, both under one
 * guard, so that a second list request from this tab isn't started while the guard is set. The
 * artworks stay in the gallery manager; the list control here is only told how many there are.
 * Headings load separately, and a tapped challenge leaves the tab for its entry or results screen.
 */
#include "app/community/VornGalleryManagerUI.h"

#include "app/catalogue/MenuController.h"
#include "app/catalogue/VornGalleryTopCategoryCell.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RecyclingListRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

VornGalleryManagerUI::VornGalleryManagerUI(QObject* parent) : engine::Component(parent) {}

void VornGalleryManagerUI::Awake() {
  // The wall loads its own artworks into the shared list, so this component has to hear when it
  // closes.
  SystemEventCannon::AddToDelegate(this, [this](SystemEvents kind, const QVariant& argument) { WallGone(kind, argument); });
}

// The old headings are discarded first, then the trending toggle is made at once so that it stands
// before the challenges, which come after their download. The toggle appears even when there is no
// challenges manager.
void VornGalleryManagerUI::PopulateTopChallengeHeadings() {
  if (!rect || !trendingButtonTemplate) return;
  for (QQuickItem* child : rect->childItems()) engine::ui::Discard(child);
  QString error;
  QQuickItem* trending = engine::ui::InstantiateItem(*trendingButtonTemplate, *rect, &error);
  if (trending && tGroup) tGroup->add(trending);
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!challenges || !cellTemplate) return;
  headingsLoading = true;
  emit loadingChanged();
  QPointer<VornGalleryManagerUI> self(this);
  challenges->DownloadTrendingChallenges([self](bool ok) {
    // The download can finish after the tab is destroyed, so the guarded pointer is tested before
    // any member is touched.
    if (!self) return;
    if (ok) self->AddChallengeHeadings();
    self->headingsLoading = false;
    emit self->loadingChanged();
  });
}

// Makes one heading for each downloaded challenge and joins its toggle, if it has one, to the
// group of the trending toggle. The first heading that can't be made ends the loop, as the rest
// would use the same template.
void VornGalleryManagerUI::AddChallengeHeadings() {
  const VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!challenges || !rect || !cellTemplate) return;
  QPointer<VornGalleryManagerUI> self(this);
  for (const Challenge& challenge : challenges->GetChallenges().challenge.results) {
    auto made = engine::ui::Instantiate<VornGalleryTopCategoryCell>(*cellTemplate, *rect);
    if (!made) {
      engine::Log::Error(QStringLiteral("gallery: ") + made.error);
      return;
    }
    if (auto* toggle = made.item->property("toggle").value<QObject*>(); toggle && tGroup) tGroup->add(toggle);
    made.object->InitCell(challenge);
    made.object->buttonClick = [self](const VornGalleryTopCategoryCell::Challenge& chosen) {
      if (self) self->ChallengeButtonPressed(chosen.id);
    };
  }
}

// The chosen challenge is copied into the game manager before its expiry is tested, because both
// the choice of screen here and the code after it work from that copy: an expired one leads to the
// results, a running one to the entry page.
void VornGalleryManagerUI::ChallengeButtonPressed(int challengeId) {
  const VornChallengesManager* challenges = VornChallengesManager::Instance();
  VornGameManager* game = VornGameManager::Instance();
  if (!challenges || !game) return;
  for (const Challenge& challenge : challenges->GetChallenges().challenge.results)
    if (challenge.id == challengeId) game->currentlySelectedChallenge = challenge;
  engine::ui::RecyclingListRef(loopRect).Clear();
  if (MenuController* menu = MenuController::Instance()) menu->HideMainElementsExceptMe(99);
  auto* screens = engine::ui::UIScreenManager::Instance();
  const QString next = game->currentlySelectedChallenge.IsExpired() ? QStringLiteral("ResultsScreen")
                                                                    : QStringLiteral("EnterChallengeUI");
  // The challenge screen shows its own spinner until it has its entries.
  if (screens) screens->Show(next, QStringLiteral("Menu"));
}

void VornGalleryManagerUI::PopulateTrendingScroll() { Populate(true); }

void VornGalleryManagerUI::PopulateRecentScroll() { Populate(false); }

void VornGalleryManagerUI::Populate(bool popular) {
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  // A refused start returns before the tab flag changes, so the flag goes on naming the tab that
  // is being loaded.
  if (!gallery || !guard.TryStart()) return;
  lastSelectedTabIsPopular = popular;
  emit tabChanged();
  // The cells go before the request does, because a first page empties the shared list at once and
  // cells left on screen would point at rows that no longer exist.
  engine::ui::RecyclingListRef(loopRect).Clear();
  QPointer<VornGalleryManagerUI> self(this);
  gallery->GetImagesForGallery(popular ? Ordering::like : Ordering::recent, VornGalleryManager::Page::First, pageSize,
                               std::nullopt, std::nullopt, std::nullopt, [self](bool ok) {
                                 if (!self) return;
                                 if (ok)
                                   if (const VornGalleryManager* loaded = VornGalleryManager::Instance())
                                     engine::ui::RecyclingListRef(self->loopRect).Reset(int(loaded->Count()));
                                 // The guard is cleared on failure too; otherwise the next load
                                 // would be held back until the guard's timeout.
                                 self->guard.Clear();
                               });
}

void VornGalleryManagerUI::ScrollViewEndReached() {
  const engine::ui::RecyclingListRef list(loopRect);
  // 1 is the top and 0 the bottom: the next page is asked for once half the list is passed.
  if (list.Count() == 0 || list.NormalizedPosition().y() > 0.5) return;
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  // The guard is tried last, so a list without a next page never sets it and never shows as
  // loading.
  if (!gallery || gallery->currentMasterGallery.galleryImages.next.isEmpty() || !guard.TryStart()) return;
  QPointer<VornGalleryManagerUI> self(this);
  gallery->GetImagesForGallery(Ordering::none, VornGalleryManager::Page::Next, pageSize, std::nullopt, std::nullopt,
                               std::nullopt, [self](bool ok) {
                                 if (!self) return;
                                 // Extend gets the new total, not the number of rows added: 72
                                 // rows followed by a full page of 72 give 144.
                                 if (ok)
                                   if (const VornGalleryManager* loaded = VornGalleryManager::Instance())
                                     engine::ui::RecyclingListRef(self->loopRect).Extend(int(loaded->Count()));
                                 self->guard.Clear();
                               });
}

// Reloads from the first page, so the user comes back to the top of the tab shown last.
void VornGalleryManagerUI::WallGone(SystemEvents kind, const QVariant&) {
  if (kind != SystemEvents::wallClosed) return;
  Populate(lastSelectedTabIsPopular);
}

}  // namespace app
