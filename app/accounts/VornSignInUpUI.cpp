/*
 * Turns what was typed into account calls and their outcomes into dialogues. Each submit follows
 * one path: leave if busy, put the typed values where the manager reads them or pass them along,
 * set `busy`, show the preloader, send, and undo both in the callback. SignInButtonPressed checks
 * the fields and ends in SignIn, which works from the manager's current user and so can also be
 * called without the fields.
 */
#include "app/accounts/VornSignInUpUI.h"

#include <QPointer>

#include "app/accounts/VornUserManager.h"
#include "app/core/AppSettings.h"
#include "app/core/VornUIUtilites.h"
#include "engine/ui/InputFieldRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

using engine::ui::InputFieldRef;

namespace {

const QString Utils = QStringLiteral("Utils");

void HidePreloader() {
  if (auto* ui = VornUIUtilites::Instance()) ui->HidePreloader();
}

void Popup(const QString& content, const QString& button, VornUIUtilites::Callback reply = nullptr) {
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowDialogue(false, {}, content, button, {}, std::move(reply));
}

}  // namespace

void VornSignInUpUI::SetBusy(bool value) {
  // Signals only a real change, so bindings are not run again for nothing.
  if (busy == value) return;
  busy = value;
  emit busyChanged();
}

void VornSignInUpUI::SignInButtonPressed() {
  if (busy) return;
  const QString name = InputFieldRef(signInUserName).Text();
  const QString password = InputFieldRef(signInPassword).Text();
  if (name.isEmpty() || password.isEmpty()) {
    if (auto* ui = VornUIUtilites::Instance()) ui->ShowToast(FillInAllFieldsText);
    return;
  }
  auto* manager = VornUserManager::Instance();
  if (!manager) return;
  // Only these two members are filled in; UpdateCurrentUser skips empty ones, so a held e-mail, id
  // or token stays as it was.
  User typed;
  typed.username = name;
  typed.password = password;
  manager->GetUser().UpdateCurrentUser(typed);
  // SignIn takes no arguments and reads the credentials from the current user, so they must be
  // stored first.
  SignIn();
}

void VornSignInUpUI::SignIn() {
  auto* manager = VornUserManager::Instance();
  if (!manager || busy) return;
  SetBusy(true);
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  // The form can be destroyed before the answer arrives, so it is held by a QPointer and only the
  // busy reset depends on it. The preloader is shared and has to be hidden even when the form is
  // gone.
  manager->SignInUser([self = QPointer(this)](VornResponseStatus status, const QString& code, const QString& message) {
    if (self) self->SetBusy(false);
    HidePreloader();
    if (status == VornResponseStatus::success) {
      const QString name = VornUserManager::Instance() ? VornUserManager::Instance()->Username() : QString();
      if (auto* ui = VornUIUtilites::Instance())
        ui->ShowDialogue(false, QStringLiteral("Hi ") + name,
                         QStringLiteral("Welcome to ") + AppSettings::Current().productName, QStringLiteral("Thanks"),
                         {}, nullptr);
      return;
    }
    // On failure `code` is the text of the error record, which may be empty or not a number. "400"
    // gives the unknown-account text; anything else, including text that toInt rejects, shows the
    // message from the backend.
    bool isNumber = false;
    const int number = code.toInt(&isNumber);
    Popup(isNumber && number == 400 ? UnknownAccountText : message, QStringLiteral("Try Again"), [](bool) {
      if (auto* ui = VornUIUtilites::Instance()) ui->ShowSignUpInUI();
    });
  });
}

void VornSignInUpUI::sigunUpButtonPressed() {
  auto* manager = VornUserManager::Instance();
  if (!manager || busy) return;
  RegistrationUser registration;
  registration.email = InputFieldRef(signupEmail).Text();
  registration.password = InputFieldRef(signupPassword).Text();
  registration.username = InputFieldRef(signupUserName).Text();
  // RegisterUser builds its body from the stored registration, so this has to come before the
  // call.
  manager->GetUser().UpdateRegistrationUser(registration);
  SetBusy(true);
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  manager->RegisterUser([self = QPointer(this)](VornResponseStatus status, const QString&, const QString& message) {
    if (self) self->SetBusy(false);
    HidePreloader();
    Popup(status == VornResponseStatus::success ? CheckEmailText : message, QStringLiteral("Ok"));
  });
}

void VornSignInUpUI::ForgottenPasswordSubmitPressed() {
  auto* manager = VornUserManager::Instance();
  if (!manager || busy) return;
  SetBusy(true);
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  manager->ForgotPassword(InputFieldRef(forgottenEmail).Text(), [self = QPointer(this)](VornResponseStatus status,
                                                                                        const QString&,
                                                                                        const QString& message) {
    if (self) self->SetBusy(false);
    HidePreloader();
    if (status == VornResponseStatus::success) return Popup(CheckEmailText, QStringLiteral("Ok"));
    // Try Again brings back the sign-in element first and then the reset form after it.
    Popup(message, QStringLiteral("Try Again"), [](bool) {
      auto* screens = engine::ui::UIScreenManager::Instance();
      if (!screens) return;
      screens->Show(QStringLiteral("SignInUp"), Utils);
      screens->Show(QStringLiteral("ForgotPassword"), Utils);
    });
  });
}

void VornSignInUpUI::ValidateSignInFields() {
  CheckInputField(InputFieldRef(signInPassword).Text(), true);
}

// The tests run in a fixed order and the first that fails decides. With the space test on, "a b"
// gives HasSpace even if a required "@" is missing too, while "ab" gives InvalidCharacters. The
// first three results index their texts in `statusStrings`; ValidInput has none.
VornSignInUpUI::InputStatus VornSignInUpUI::CheckInputField(const QString& inputString, bool checkForSpaces,
                                                            const QString& stringMustBePresent) {
  if (inputString.isEmpty()) return InputStatus::IsEmpty;
  if (checkForSpaces && inputString.contains(QLatin1Char(' '))) return InputStatus::HasSpace;
  if (!stringMustBePresent.isEmpty() && !inputString.contains(stringMustBePresent))
    return InputStatus::InvalidCharacters;
  return InputStatus::ValidInput;
}

}  // namespace app
