/*
 * Fills the wall's list for the current mode and asks for further pages at its end. Init chooses
 * the path: saved artworks are counted at once, while challenge and gallery requests take the
 * guard, clear the list and wait for Answered. The artworks themselves stay in the managers; the
 * list is given a count, and its cells look up their records by index. First and later pages share
 * one guard, which is released by the answer or once the wall has hidden.
 */
#include "app/community/VornWallManagerUI.h"

#include "app/artworks/VornImagesManager.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/SystemEventCannon.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/RecyclingListRef.h"
#include "engine/ui/TextRef.h"

namespace app {

namespace {

// Falls back to gallery without a game manager, the same fallback the cells use, so the count and
// the records come from the same place.
WallShowingMode Mode() {
  const VornGameManager* game = VornGameManager::Instance();
  return game ? game->wallShowingMode : WallShowingMode::gallery;
}

}  // namespace

VornWallManagerUI::VornWallManagerUI(QObject* parent) : engine::Component(parent) {}

void VornWallManagerUI::Init() {
  const VornGameManager* game = VornGameManager::Instance();
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!game || !gallery) return;
  switch (game->wallShowingMode) {
    case WallShowingMode::challenge: MakeAndShowCurrentChallenge(); break;
    case WallShowingMode::featured:
      MakeAndShowGallery(game->currentlySelectedWallUser, game->currentlySelectedPictureGalleryPictureID);
      break;
    case WallShowingMode::gallery:
    case WallShowingMode::similar:
      // The user id is taken from the selected artwork, so without a selection no request is made.
      if (gallery->currentlySelectedWallGalleryPicture)
        MakeAndShowGallery(QString::number(gallery->currentlySelectedWallGalleryPicture->user.id),
                           game->currentlySelectedPictureGalleryPictureID);
      break;
    // The artworks saved on the device are at hand: nothing to ask for.
    case WallShowingMode::local:
      engine::ui::TextRef(title).SetPlainText(LocalTitle);
      engine::ui::RecyclingListRef(loopRect).Reset(HeldCount());
      break;
  }
}

void VornWallManagerUI::AnimatedOut() {
  // A request may still be out when the wall hides; without this, the guard could refuse the first
  // page of the next showing.
  guard.Clear();
  SystemEventCannon::FireEvent(SystemEvents::wallClosed);
}

// The guard is asked first, so a refused start leaves the list and title as they were.
bool VornWallManagerUI::StartFirstPage(const QString& shownTitle) {
  if (!guard.TryStart()) return false;
  engine::ui::RecyclingListRef(loopRect).Clear();
  engine::ui::TextRef(title).SetPlainText(shownTitle);
  return true;
}

// A failed answer leaves the list's count alone but still releases the guard, so scrolling to the
// end can ask again.
void VornWallManagerUI::Answered(bool ok, bool firstPage) {
  if (ok) {
    const engine::ui::RecyclingListRef list(loopRect);
    // Reset and Extend both get the total held, not the number added: with 100 listed and 140 held
    // after the answer, Extend is given 140.
    if (firstPage) list.Reset(HeldCount());
    else list.Extend(HeldCount());
  }
  guard.Clear();
}

// Has to choose the manager the way VornWallCellUI::ScrollCellIndex does, since the list's indexes
// are looked up there. A missing manager counts as 0.
int VornWallManagerUI::HeldCount() const {
  switch (Mode()) {
    case WallShowingMode::challenge: {
      const VornChallengesManager* challenges = VornChallengesManager::Instance();
      return challenges ? int(challenges->GetImages().results.size()) : 0;
    }
    case WallShowingMode::local: {
      VornImagesManager* images = VornImagesManager::Instance();
      return images ? int(images->GetAllSavedImages().size()) : 0;
    }
    default: {
      const VornGalleryManager* gallery = VornGalleryManager::Instance();
      return gallery ? int(gallery->Count()) : 0;
    }
  }
}

void VornWallManagerUI::MakeAndShowCurrentChallenge() {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  const VornGameManager* game = VornGameManager::Instance();
  // StartFirstPage stands last because it takes the guard and clears the list; if a later check
  // failed, no answer would come to release the guard.
  if (!challenges || !game || !StartFirstPage(game->currentlySelectedChallenge.name)) return;
  QPointer<VornWallManagerUI> self(this);
  challenges->GetUserImagesForChallenge(
      challengePageSize, VornChallengesManager::Page::first, Ordering::votesCount,
      QString::number(game->currentlySelectedChallenge.id),
      [self](bool ok) {
        if (self) self->Answered(ok, true);
      },
      game->currentlySelectedPictureGalleryPictureID);
}

void VornWallManagerUI::MakeAndShowGallery(const QString& userId, const QString& imageID) {
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery || !StartFirstPage(UserGalleryTitle)) return;
  // An empty top id would be an invalid filter: no artwork is put first then.
  const std::optional<QString> top = imageID.isEmpty() ? std::nullopt : std::optional<QString>(imageID);
  QPointer<VornWallManagerUI> self(this);
  gallery->GetImagesForGallery(Ordering::none, VornGalleryManager::Page::First, pageSize, userId, std::nullopt, top,
                               [self](bool ok) {
                                 if (self) self->Answered(ok, true);
                               });
}

void VornWallManagerUI::ScrollViewEndReached() {
  // An empty list asks for nothing, which also covers the wait for a first page, when the list has
  // just been cleared. The tolerance below absorbs rounding: a position of 0.0005 pages, 0.01 does
  // not.
  const engine::ui::RecyclingListRef list(loopRect);
  // 0 is the very bottom: the wall pages only at its end.
  if (list.Count() == 0 || list.NormalizedPosition().y() > 0.001) return;
  const WallShowingMode mode = Mode();
  if (mode == WallShowingMode::local) return;
  QPointer<VornWallManagerUI> self(this);
  auto answered = [self](bool ok) {
    if (self) self->Answered(ok, false);
  };
  if (mode == WallShowingMode::challenge) {
    VornChallengesManager* challenges = VornChallengesManager::Instance();
    const VornGameManager* game = VornGameManager::Instance();
    // An empty next link means there is no further page. TryStart comes last so that the guard is
    // not taken when no request follows.
    if (!challenges || !game || challenges->GetImages().next.isEmpty() || !guard.TryStart()) return;
    challenges->GetUserImagesForChallenge(challengePageSize, VornChallengesManager::Page::next, Ordering::votesCount,
                                          QString::number(game->currentlySelectedChallenge.id), answered);
    return;
  }
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery || gallery->currentMasterGallery.galleryImages.next.isEmpty() || !guard.TryStart()) return;
  // The user and the top artwork are named for the first page only; here those filters are left
  // unset.
  gallery->GetImagesForGallery(Ordering::none, VornGalleryManager::Page::Next, pageSize, std::nullopt, std::nullopt,
                               std::nullopt, answered);
}

}  // namespace app
