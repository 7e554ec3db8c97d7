/*
 * Switches a password field between masked and plain text; `count` is 0 while masked, 1 while
 * shown.
 */
#include "app/accounts/ShowPass.h"

#include "engine/ui/InputFieldRef.h"

namespace app {

using engine::ui::ContentType;

void ShowPass::ViewPass() {
  const engine::ui::InputFieldRef field(userPass);
  field.SetContentType(count == 0 ? ContentType::Standard : ContentType::Password);
  count = count == 0 ? 1 : 0;
  emit revealedChanged();
}

}  // namespace app
