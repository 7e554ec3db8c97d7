/*
 * A tap starts the routine that opens the design, while ShowInspiration passes it to another
 * screen through the shared selection. The clicked flag lets one tap through until the cell's
 * picture changes.
 */
#include "app/challenges/screens/VornPickDesignUICell.h"

#include "app/catalogue/CatalogueUi.h"
#include "app/community/ChallengeDesignOpener.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

VornPickDesignUICell::VornPickDesignUICell(QObject* parent) : ChallengePictureCell(PreviewLoader::Cache::Use, parent) {}

void VornPickDesignUICell::Clicked() {
  CatalogueUi::SetSelectedSavedImage(std::nullopt);
  // Sign-in is tested before the flag is set, so a tap that only asks for sign-in does not use up
  // the one tap.
  if (ChallengeDesignOpener::AskToSignIn() || clicked || !picture) return;
  clicked = true;
  emit changed();
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  StartRoutine(ChallengeDesignOpener::Open(*picture));
}

void VornPickDesignUICell::ShowInspiration() {
  VornGameManager* selection = VornGameManager::Instance();
  if (!picture || !selection) return;
  selection->currentlySelectedChallengePicture = *picture;
  selection->currentGameMode = GameMode::challenge;
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("Inspiration"), QStringLiteral("Menu"));
}

}  // namespace app
