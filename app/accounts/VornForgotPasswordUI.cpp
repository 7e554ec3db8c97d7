/*
 * Raises the shared busy indicator on Done and does nothing else.
 */
#include "app/accounts/VornForgotPasswordUI.h"

#include "app/core/VornUIUtilites.h"

namespace app {

void VornForgotPasswordUI::DoneButtonPressed() {
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
}

}  // namespace app
