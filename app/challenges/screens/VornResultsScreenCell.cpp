/*
 * A tap stores the entry as the selected challenge picture, puts the wall in challenge mode and
 * passes the entry's id. All three are set before Show, so the wall opens on complete data.
 */
#include "app/challenges/screens/VornResultsScreenCell.h"

#include "app/core/VornGameManager.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

void VornResultsScreenCell::Clicked() {
  VornGameManager* selection = VornGameManager::Instance();
  if (!picture || !selection) return;
  selection->currentlySelectedChallengePicture = *picture;
  selection->wallShowingMode = WallShowingMode::challenge;
  // The wall lists the entry tapped first.
  selection->currentlySelectedPictureGalleryPictureID = QString::number(picture->id);
  if (auto* screens = engine::ui::UIScreenManager::Instance()) screens->Show(QStringLiteral("Wall"), QStringLiteral("Menu"));
}

}  // namespace app
