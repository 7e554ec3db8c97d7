/*
 * Matches a button's usability and opacity to the sign-in state. Every bus event and each enabling
 * lead to CheckStatus, which asks the user manager afresh and ignores what the event carried.
 */
#include "app/accounts/HideButtonIfSignedIn.h"

#include "app/accounts/VornUserManager.h"
#include "app/core/SystemEventCannon.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/CanvasGroupRef.h"

namespace app {

void HideButtonIfSignedIn::Start() {
  SystemEventCannon::AddToDelegate(this, [this](SystemEvents, const QVariant&) { CheckStatus(); });
}

void HideButtonIfSignedIn::OnEnable() { CheckStatus(); }

void HideButtonIfSignedIn::OnDestroy() { SystemEventCannon::RemoveFromDelegate(this); }

void HideButtonIfSignedIn::CheckStatus() {
  const VornUserManager* manager = VornUserManager::Instance();
  if (!manager) return;
  const bool signedIn = manager->IsSignedIn();
  engine::ui::ButtonRef(HostItem()).SetInteractable(!signedIn);
  // Without a `group` the host item itself is faded.
  engine::ui::CanvasGroupRef(group ? group.data() : HostItem()).SetAlpha(signedIn ? 0.0 : 1.0);
}

}  // namespace app
