/*
 * A tap hands the entry to the wall through the shared selection: the mode and the picture's id
 * are written before the wall shows. Without a picture or selection nothing happens.
 */
#include "app/challenges/screens/VornEnterChallengeUICell.h"

#include "app/core/VornGameManager.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

void VornEnterChallengeUICell::OnClick() {
  VornGameManager* selection = VornGameManager::Instance();
  if (!picture || !selection) return;
  selection->wallShowingMode = WallShowingMode::challenge;
  selection->currentlySelectedPictureGalleryPictureID = QString::number(picture->id);
  if (auto* screens = engine::ui::UIScreenManager::Instance()) screens->Show(QStringLiteral("Wall"), QStringLiteral("Menu"));
}

}  // namespace app
