/*
 * Runs the results screen in two steps: InitWithChallenge sets the game mode and where back leads,
 * and MakeAndShowChallenges copies the selected challenge and asks for its first page. Ask then
 * serves each page from the copied id, so a later selection does not mix two challenges in one
 * list.
 */
#include "app/challenges/screens/VornResultsScreenUI.h"

#include "app/catalogue/CatalogueUi.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

VornResultsScreenUI::VornResultsScreenUI(QObject* parent) : PagedList(2, parent) {}

void VornResultsScreenUI::Awake() { instance = this; }

void VornResultsScreenUI::OnDestroy() {
  // Another screen may have registered itself since; its pointer must survive this one's end.
  if (instance == this) instance = nullptr;
}

void VornResultsScreenUI::InitWithChallenge() {
  if (VornGameManager* selection = VornGameManager::Instance()) selection->currentGameMode = GameMode::challenge;
  if (CatalogueUi::ChallengeScreensOpenedFrom() == CatalogueUi::ChallengeScreensOrigin::gallery) {
    prvScreen = PreviousScreen::gallery;
    // The origin is used once: cleared here, it cannot send back to the gallery after a later
    // opening from elsewhere. Any other origin leaves prvScreen as it was.
    CatalogueUi::SetChallengeScreensOrigin(CatalogueUi::ChallengeScreensOrigin::none);
  }
}

void VornResultsScreenUI::MakeAndShowChallenges() {
  if (VornGameManager* selection = VornGameManager::Instance()) {
    title = selection->currentlySelectedChallenge.name;
    challengeId = selection->currentlySelectedChallenge.id;
  }
  emit titleChanged();
  FirstPage(Busy::Show, CoolDown::None);
}

void VornResultsScreenUI::Ask(Page page, VornChallengesManager::ReturnFunc done) {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!challenges) return done(false);
  challenges->GetUserImagesForChallenge(pageSize, page, page == Page::first ? Ordering::rating : Ordering::trending,
                                        QString::number(challengeId), std::move(done));
}

void VornResultsScreenUI::BackButtonPressed() {
  auto* screens = engine::ui::UIScreenManager::Instance();
  if (!screens) return;
  screens->Hide(QStringLiteral("ResultsScreen"), QStringLiteral("Menu"));
  screens->Show(prvScreen == PreviousScreen::gallery ? QStringLiteral("Gallery") : QStringLiteral("Challenge"),
                QStringLiteral("Menu"));
}

}  // namespace app
