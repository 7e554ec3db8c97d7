/*
 * Chooses between the sign-in forms and an "already signed in" notice each time AnimatedIn runs.
 * With no manager the user counts as signed out, so the forms show.
 */
#include "app/accounts/SignInUIStateManager.h"

#include "app/accounts/VornUserManager.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextRef.h"

namespace app {

QString SignInUIStateManager::Notice(const QString& username) {
  return QStringLiteral("You are already signed in as \n <b><i>") + engine::ui::RichText::Escape(username) +
         QStringLiteral(
             "</b></i>\nIf you want to login through another account please logout from the account settings page.");
}

void SignInUIStateManager::AnimatedIn() {
  auto* manager = VornUserManager::Instance();
  const bool signedIn = manager && manager->IsSignedIn();
  if (userNameLine) userNameLine->setVisible(signedIn);
  if (allSignInThings) allSignInThings->setVisible(!signedIn);
  // `signedIn` can be true only when `manager` is not null, so the pointer needs no second check.
  if (signedIn) engine::ui::TextRef(userNameLine).SetText(Notice(manager->Username()));
}

}  // namespace app
