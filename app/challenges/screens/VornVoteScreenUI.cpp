#include "app/challenges/screens/VornVoteScreenUI.h"

#include <algorithm>
#include <cmath>

#include "app/accounts/VornUserManager.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/SliderRef.h"

namespace app {

VornVoteScreenUI::VornVoteScreenUI(QObject* parent) : engine::Component(parent) {}

void VornVoteScreenUI::OnDestroy() { request.Abort(); }

int VornVoteScreenUI::Amount(double sliderValue) {
  // A slider's steps are binary fractions: 0.6 arrives as 0.6000000000000001, which must not
  // round up to 4.
  return std::clamp(int(std::ceil(sliderValue * 5 - 1e-9)), 0, 5);
}

void VornVoteScreenUI::GetAndSetImage() {
  VornGameManager* selection = VornGameManager::Instance();
  if (!selection) return;
  // The popup closed without Done still holds the last entry's picture: it must not stand in
  // for the one being rated.
  ShowTexture({});
  QPointer<VornVoteScreenUI> self(this);
  request.Load(selection->currentlySelectedChallengePicture.GetCorrectImageUrlForPreview(true),
               PreviewLoader::Cache::Skip, [self](const std::optional<engine::Texture>& texture) {
                 if (self && texture) self->ShowTexture(*texture);
               });
}

void VornVoteScreenUI::ShowTexture(const engine::Texture& texture) {
  engine::ui::RawImageRef(mainImage).SetTexture(texture);
  hasPicture = !texture.IsNull();
  emit changed();
}

bool VornVoteScreenUI::DoneButtonPressed() {
  VornUIUtilites* ui = VornUIUtilites::Instance();
  VornUserManager* users = VornUserManager::Instance();
  // The backend counts one vote per user: a vote without an account would only be refused.
  if (!users || !users->IsSignedIn()) {
    if (ui) ui->ShowSignUpInUI();
    return false;
  }
  VornGameManager* selection = VornGameManager::Instance();
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!selection || !challenges) return false;
  request.Abort();
  ShowTexture({});
  const engine::ui::SliderRef sliderRef(slider);
  const Vote vote{selection->currentlySelectedChallengePicture.id, Amount(sliderRef.Value())};
  challenges->SendVote(vote, [](bool ok) {
    if (!ok) return;
    if (VornUIUtilites* shown = VornUIUtilites::Instance())
      shown->ShowDialogue(false, QStringLiteral("Success"), QStringLiteral("Rating Submitted"), QStringLiteral("OK"), {},
                          nullptr);
  });
  sliderRef.SetValue(0);
  return true;
}

}  // namespace app
