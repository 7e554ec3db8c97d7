/*
 * Copies the selected challenge's name and id when the picker shows, then asks for its designs.
 * Later pages use the copied id, so they stay with that challenge even if the selection changes.
 */
#include "app/challenges/screens/VornPickYourDesignUI.h"

#include "app/core/VornGameManager.h"

namespace app {

void VornPickYourDesignUI::MakeAndShowChallenges() {
  // Without a selection the earlier title and id stay.
  if (VornGameManager* selection = VornGameManager::Instance()) {
    title = selection->currentlySelectedChallenge.name;
    challengeId = selection->currentlySelectedChallenge.id;
  }
  emit titleChanged();
  FirstPage(Busy::Show, CoolDown::Restart);
}

void VornPickYourDesignUI::Ask(Page page, VornChallengesManager::ReturnFunc done) {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!challenges) return done(false);
  challenges->GetServerImagesForChallenge(pageSize, page, page == Page::first ? Ordering::rating : Ordering::trending,
                                          QString::number(challengeId), std::move(done));
}

}  // namespace app
