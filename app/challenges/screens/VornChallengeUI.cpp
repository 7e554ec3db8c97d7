/*
 * Turns the four tab buttons into a challenge type and a voting flag, then loads that list through
 * PagedList. MakeAndShowChallenges is the common way in, for Reload as well; it stores the choice,
 * and Ask reads the type back for first and further pages alike. Rows find this object through
 * Instance() to learn whether the vote tab is shown.
 */
#include "app/challenges/screens/VornChallengeUI.h"

#include "app/challenges/screens/VornEnterChallengeUI.h"
#include "app/challenges/screens/VornResultsScreenUI.h"
#include "app/catalogue/MenuController.h"
#include "app/core/GameManager.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

VornChallengeUI::VornChallengeUI(QObject* parent) : PagedList(10, parent) {}

void VornChallengeUI::Awake() { instance = this; }

void VornChallengeUI::OnDestroy() {
  // Cleared only if it still points here, so a screen destroyed late does not wipe out a newer
  // one's registration.
  if (instance == this) instance = nullptr;
}

void VornChallengeUI::AnimatedIn() {
  if (auto* entries = VornEnterChallengeUI::Instance()) entries->SetOpenedFromBase();
  if (auto* results = VornResultsScreenUI::Instance()) results->SetOpenedFromBase();
}

void VornChallengeUI::BackButtonPressed() {
  auto* screens = engine::ui::UIScreenManager::Instance();
  if (!screens) return;
  screens->Hide(QStringLiteral("Challenge"), QStringLiteral("Menu"));
  // As the library's own tab does.
  screens->Show(QStringLiteral("Library"), QStringLiteral("Main"));
  if (MenuController* menu = MenuController::Instance()) menu->HideMainElementsExceptMe(int(GameManager::LastPressedTab::library));
}

void VornChallengeUI::AllButtonPressed() { MakeAndShowChallenges(ChallengeType::all, Voting::no); }
void VornChallengeUI::ActiveButtonPressed() { MakeAndShowChallenges(ChallengeType::active, Voting::no); }
// Vote loads the same active challenges as the Active tab; only the flag tells the two apart.
void VornChallengeUI::VoteButtonPressed() { MakeAndShowChallenges(ChallengeType::active, Voting::yes); }
void VornChallengeUI::EndResultsPressed() { MakeAndShowChallenges(ChallengeType::expired, Voting::no); }

void VornChallengeUI::MakeAndShowChallenges(ChallengeType challengeType, Voting voting) {
  // A tab pressed while another loads keeps the tab that is loading, rows and buttons alike.
  if (PreviousReqSent()) return;
  // Both fields are set before FirstPage, because Ask reads the type and the rows read the flag
  // when they are filled.
  currentlySelectedChallengeType = challengeType;
  voteScreen = voting == Voting::yes;
  emit tabChanged();
  // No cool-down is started here, so the guard is left to the answer or to the screen's hiding.
  FirstPage(Busy::Show, CoolDown::None);
}

int VornChallengeUI::Tab() const {
  // Tested first, since the vote tab also holds the active type and would otherwise come out as 1
  // instead of 2.
  if (voteScreen) return 2;
  switch (currentlySelectedChallengeType) {
    case ChallengeType::active: return 1;
    case ChallengeType::expired: return 3;
    default: return 0;
  }
}

void VornChallengeUI::Ask(Page page, VornChallengesManager::ReturnFunc done) {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  // Reporting failure, not just returning, lets PagedList lower its guard and stop the spinner.
  if (!challenges) return done(false);
  challenges->DownloadPagedChallengeInfo(currentlySelectedChallengeType,
                                         page == Page::first ? Ordering::position : Ordering::recent, page, pageSize,
                                         std::move(done));
}

int VornChallengeUI::HeldCount() const {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  // Challenges lie in a set of their own, apart from the images that the base class counts;
  // HasMore is overridden for the same reason.
  return challenges ? int(challenges->GetChallenges().challenge.results.size()) : 0;
}

bool VornChallengeUI::HasMore() const {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  return challenges && !challenges->GetChallenges().challenge.next.isEmpty();
}

}  // namespace app
