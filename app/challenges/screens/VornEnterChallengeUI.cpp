/*
 * Runs the page of one challenge and its paged entries. InitWithChallenge must come before a tab
 * loads, as it takes over the selected challenge whose id Ask sends. The Trending and Recent
 * buttons store an ordering and fetch a first page, and its arrival fills in the number of
 * submissions.
 */
#include "app/challenges/screens/VornEnterChallengeUI.h"

#include "app/catalogue/CatalogueUi.h"
#include "app/challenges/screens/ChallengeTimeText.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

VornEnterChallengeUI::VornEnterChallengeUI(QObject* parent) : PagedList(10, parent) {}

void VornEnterChallengeUI::Awake() { instance = this; }

void VornEnterChallengeUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void VornEnterChallengeUI::InitWithChallenge() {
  VornGameManager* selection = VornGameManager::Instance();
  if (!selection) return;
  // Other screens go by the mode, so it is set as soon as the page takes a challenge.
  selection->currentGameMode = GameMode::challenge;
  currentChallenge = selection->currentlySelectedChallenge;
  timeLeft = ChallengeTimeText::PageText(currentChallenge);
  // The former challenge's figure must not stand under the new one; it stays blank until a first
  // page arrives.
  totalSubmissions.clear();
  // The gallery's challenge headings leave word that they opened this page.
  if (CatalogueUi::ChallengeScreensOpenedFrom() == CatalogueUi::ChallengeScreensOrigin::gallery) {
    prvScreen = PreviousScreen::gallery;
    // The word is used up once read, so that a later opening from the challenge list is not taken
    // for one from the gallery.
    CatalogueUi::SetChallengeScreensOrigin(CatalogueUi::ChallengeScreensOrigin::none);
  }
  emit challengeChanged();
}

void VornEnterChallengeUI::TrendingButtonPressed() {
  // Checked before the ordering changes, so the marked tab keeps matching the rows on their way.
  if (PreviousReqSent()) return;
  ordering = Ordering::trending;
  emit challengeChanged();
  FirstPage(Busy::Show, CoolDown::Restart);
}

void VornEnterChallengeUI::RecentButtonPressed() {
  if (PreviousReqSent()) return;
  ordering = Ordering::recent;
  emit challengeChanged();
  FirstPage(Busy::Show, CoolDown::None);
}

void VornEnterChallengeUI::Ask(Page page, VornChallengesManager::ReturnFunc done) {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!challenges) return done(false);
  challenges->GetUserImagesForChallenge(pageSize, page, page == Page::first ? ordering : Ordering::trending,
                                        QString::number(currentChallenge.id), std::move(done));
}

void VornEnterChallengeUI::FirstPageArrived() {
  if (VornChallengesManager* challenges = VornChallengesManager::Instance())
    totalSubmissions = QString::number(challenges->GetImages().count);
  emit challengeChanged();
}

void VornEnterChallengeUI::WallClosed() {
  // A hidden page asks for nothing; a shown one reloads with the ordering chosen last.
  if (ShownOnScreen()) FirstPage(Busy::Show, CoolDown::None);
}

void VornEnterChallengeUI::BackButtonPressed() {
  auto* screens = engine::ui::UIScreenManager::Instance();
  if (!screens) return;
  screens->Hide(QStringLiteral("EnterChallengeUI"), QStringLiteral("Menu"));
  // Back returns to where the page was opened from: the gallery if its heading led here, otherwise
  // the challenge list.
  screens->Show(prvScreen == PreviousScreen::gallery ? QStringLiteral("Gallery") : QStringLiteral("Challenge"),
                QStringLiteral("Menu"));
}

}  // namespace app
