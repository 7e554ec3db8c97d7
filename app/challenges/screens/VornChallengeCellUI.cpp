/*
 * Fills one row of the challenge list from the service's challenge at an index. ScrollCellIndex
 * takes the record, builds the time text, picks the button from the list's current tab and starts
 * the preview. The three button handlers all end in Select, which leaves the challenge where the
 * page opened next reads it.
 */
#include "app/challenges/screens/VornChallengeCellUI.h"

#include "app/challenges/VornChallengesManager.h"
#include "app/challenges/screens/ChallengeTimeText.h"
#include "app/challenges/screens/VornChallengeUI.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/RichText.h"

namespace app {

VornChallengeCellUI::VornChallengeCellUI(QObject* parent) : engine::Component(parent) {}

void VornChallengeCellUI::OnDestroy() { loader.Abort(); }

void VornChallengeCellUI::ScrollCellIndex(int idx) {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  challengeModel = challenges ? challenges->GetChallengeForIndex(idx) : std::nullopt;
  if (!challengeModel) return;
  // The text is worked out once, when the row is bound, and does not count down while the row
  // stays in view.
  daysLeft = engine::ui::RichText::ToStyledText(ChallengeTimeText::RowText(*challengeModel));
  const VornChallengeUI* list = VornChallengeUI::Instance();
  // The tab is read at binding time, so the list must set its vote flag before its rows are
  // filled. Without a list the row counts as outside the vote tab.
  voteButton = list && list->VoteScreen();
  if (!voteButton) {
    // Outside the vote tab exactly one button shows: an expired challenge gives results, a running
    // one gives enter.
    resultButton = challengeModel->IsExpired();
    enterChallengeButton = !resultButton;
  } else {
    resultButton = enterChallengeButton = false;
  }
  ShowTexture({});
  QPointer<VornChallengeCellUI> self(this);
  loader.Load(challengeModel->GetCorrectImageUrlForPreview(true), PreviewLoader::Cache::Use,
              [self](const std::optional<engine::Texture>& texture) {
                if (!self) return;
                if (texture) self->ShowTexture(*texture);
                else emit self->changed();
              });
  // Load has set or cleared its request by now, so the view reads the right `loading` along with
  // the new texts and buttons.
  emit changed();
}

void VornChallengeCellUI::ScrollCellReturn() {
  loader.Abort();
  challengeModel.reset();
  ShowTexture({});
}

void VornChallengeCellUI::ShowTexture(const engine::Texture& texture) {
  engine::ui::RawImageRef(mainImage).SetTexture(texture);
  hasPicture = !texture.IsNull();
  emit changed();
}

int VornChallengeCellUI::Difficulty() const {
  if (!challengeModel) return -1;
  // Case is ignored: "Easy" and "EASY" both give 0, while an unlisted level such as "hard" gives
  // -1.
  const QString level = challengeModel->level.toLower();
  if (level == QLatin1String("easy")) return 0;
  if (level == QLatin1String("medium")) return 1;
  if (level == QLatin1String("advanced")) return 2;
  return -1;
}

void VornChallengeCellUI::Select() {
  if (!challengeModel) return;
  if (VornGameManager* selection = VornGameManager::Instance()) selection->currentlySelectedChallenge = *challengeModel;
}

void VornChallengeCellUI::EnterChallengeButtonPressed() { Select(); }
void VornChallengeCellUI::ResultButtonPressed() { Select(); }
void VornChallengeCellUI::VoteButtonPressed() { Select(); }

}  // namespace app
