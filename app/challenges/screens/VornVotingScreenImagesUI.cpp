/*
 * Copies the selected challenge's name and id, then asks for its entries from the first page;
 * later pages reuse that id.
 */
#include "app/challenges/screens/VornVotingScreenImagesUI.h"

#include "app/core/VornGameManager.h"

namespace app {

void VornVotingScreenImagesUI::MakeAndShowImages() {
  // Leaving before the copy keeps title and id as they were for the request already sent.
  if (PreviousReqSent()) return;
  if (VornGameManager* selection = VornGameManager::Instance()) {
    title = selection->currentlySelectedChallenge.name;
    challengeId = selection->currentlySelectedChallenge.id;
  }
  emit titleChanged();
  FirstPage(Busy::None, CoolDown::None);
}

void VornVotingScreenImagesUI::Ask(Page page, VornChallengesManager::ReturnFunc done) {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!challenges) return done(false);
  challenges->GetUserImagesForChallenge(pageSize, page, Ordering::trending, QString::number(challengeId), std::move(done));
}

}  // namespace app
