/*
 * Feeds one paged list from two sources, chosen by the current game mode: the challenge manager's
 * entries or the gallery manager's artworks. The request, the held count and the test for more
 * pages each ask ShowsChallengeEntries, so they describe the same source only while the mode stays
 * unchanged.
 */
#include "app/challenges/screens/VornInspirationUI.h"

#include "app/community/VornGalleryManager.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"

namespace app {

bool VornInspirationUI::ShowsChallengeEntries() {
  const VornGameManager* selection = VornGameManager::Instance();
  return selection && selection->currentGameMode == GameMode::challenge;
}

void VornInspirationUI::MakeAndShowChallenges() { FirstPage(Busy::Show, CoolDown::Restart); }

void VornInspirationUI::Ask(Page page, VornChallengesManager::ReturnFunc done) {
  if (ShowsChallengeEntries()) {
    VornChallengesManager* challenges = VornChallengesManager::Instance();
    const VornGameManager* selection = VornGameManager::Instance();
    // A request that cannot be made still answers through done, so the list hears of the failure.
    if (!challenges || !selection) return done(false);
    const ChallengePicture& design = selection->currentlySelectedChallengePicture;
    return challenges->GetUserImagesForChallenge(pageSize, page, Ordering::recent, QString::number(design.challenge_id),
                                                 std::move(done), {}, QString::number(design.id));
  }
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  const GameManager* game = GameManager::Instance();
  if (!gallery || !game) return done(false);
  gallery->GetImagesForGallery(Ordering::trending,
                               page == Page::first ? VornGalleryManager::Page::First : VornGalleryManager::Page::Next,
                               pageSize, std::nullopt, game->choosenPage.scratchID, std::nullopt, std::move(done));
}

// Artworks are counted in the gallery manager, entries by the base class; without a gallery
// manager the count is 0.
int VornInspirationUI::HeldCount() const {
  if (ShowsChallengeEntries()) return PagedList::HeldCount();
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  return gallery ? int(gallery->Count()) : 0;
}

// The gallery has more pages while its `next` is not empty; without a gallery manager there are
// none.
bool VornInspirationUI::HasMore() const {
  if (ShowsChallengeEntries()) return PagedList::HasMore();
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  return gallery && !gallery->currentMasterGallery.galleryImages.next.isEmpty();
}

}  // namespace app
