/*
 * Forwards the catalogue's interface and selection calls to the shared managers, and keeps two
 * selections itself. The busy indicator, the question, the picture and the challenge go to
 * singletons looked up on every call; when one is absent the call has no effect beyond a warning
 * for the question. The saved artwork and the origin of the challenge screens live in
 * function-local statics, so they work without any manager and last until overwritten.
 */
#include "app/catalogue/CatalogueUi.h"

#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"

namespace app {

// Made on first use and returned by reference, so the setter and the getter share one object; it
// starts empty, which means a fresh start.
std::optional<SavedImage>& CatalogueUi::Saved() {
  static std::optional<SavedImage> saved;
  return saved;
}

void CatalogueUi::ShowBusy() {
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
}

void CatalogueUi::HideBusy() {
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
}

void CatalogueUi::AskTwoWay(const QString& text, const QString& ok, const QString& cancel, Choice choice) {
  VornUIUtilites* ui = VornUIUtilites::Instance();
  if (!ui) {
    engine::Log::Warning(QStringLiteral("no popup to ask \"%1\" with").arg(text));
    // `choice` is dropped without being called, so a caller must not count on it to finish its
    // work.
    return;
  }
  ui->ShowDialogue(false, QString(), text, ok, cancel, std::move(choice));
}

void CatalogueUi::SelectNormalPicture(const CategoriesIdResponse::Image& picture) {
  if (VornGameManager* registry = VornGameManager::Instance()) {
    // Picture and mode change together; without a registry neither does.
    registry->currentlySelectedNormalPicture = picture;
    registry->currentGameMode = GameMode::normal;
  }
}

void CatalogueUi::SetSelectedSavedImage(const std::optional<SavedImage>& saved) { Saved() = saved; }

// The reference follows later changes: a caller that needs the present value beyond the next
// SetSelectedSavedImage must copy it.
const std::optional<SavedImage>& CatalogueUi::SelectedSavedImage() { return Saved(); }

CatalogueUi::ChallengeScreensOrigin& CatalogueUi::Origin() {
  static ChallengeScreensOrigin origin = ChallengeScreensOrigin::none;
  return origin;
}

// Unlike SelectNormalPicture, this leaves the registry's game mode as it was.
void CatalogueUi::SelectChallenge(const app::Challenge& challenge) {
  if (VornGameManager* selection = VornGameManager::Instance()) selection->currentlySelectedChallenge = challenge;
}

void CatalogueUi::SetChallengeScreensOrigin(ChallengeScreensOrigin origin) { Origin() = origin; }

CatalogueUi::ChallengeScreensOrigin CatalogueUi::ChallengeScreensOpenedFrom() { return Origin(); }

// Resets only the origin; the challenge held in the registry stays selected.
void CatalogueUi::ClearChallengeChoice() { Origin() = ChallengeScreensOrigin::none; }

}  // namespace app
