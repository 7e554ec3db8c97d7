/*
 * A tap makes the entry the selected challenge picture before the popup shows, because the popup
 * takes both its preview and the vote's id from there.
 */
#include "app/challenges/screens/VornVotingScreenCellUI.h"

#include "app/core/VornGameManager.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

void VornVotingScreenCellUI::Clicked() {
  VornGameManager* selection = VornGameManager::Instance();
  if (!picture || !selection) return;
  selection->currentlySelectedChallengePicture = *picture;
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("VotingScreen"), QStringLiteral("Menu"));
}

}  // namespace app
