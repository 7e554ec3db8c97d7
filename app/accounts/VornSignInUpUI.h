#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "engine/core/Component.h"

namespace app {

// The sign-in, sign-up and password-reset forms of the "SignInUp" and "ForgotPassword" elements:
// turns the fields into calls of VornUserManager and shows the outcome in the popup and toast.
// While a call is in flight `busy` is set, so the forms' buttons take no second press.
class VornSignInUpUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* signInPassword MEMBER signInPassword)
  Q_PROPERTY(QObject* signInUserName MEMBER signInUserName)
  Q_PROPERTY(QObject* signupUserName MEMBER signupUserName)
  Q_PROPERTY(QObject* signupPassword MEMBER signupPassword)
  Q_PROPERTY(QObject* signupEmail MEMBER signupEmail)
  Q_PROPERTY(QObject* forgotUsername MEMBER forgotUsername)
  Q_PROPERTY(QObject* forgottenEmail MEMBER forgottenEmail)
  Q_PROPERTY(bool busy READ IsBusy NOTIFY busyChanged)

 public:
  enum class InputStatus { HasSpace = 0, IsEmpty = 1, InvalidCharacters = 2, ValidInput = 3 };
  Q_ENUM(InputStatus)

  static inline const QString FillInAllFieldsText = QStringLiteral("Please fill in all the fields.");
  static inline const QString UnknownAccountText = QStringLiteral(
      "The username you entered does not appear to belong to an account.Please check your credentials and try again");
  static inline const QString CheckEmailText = QStringLiteral("Check your email.");

  using Component::Component;

  const QStringList statusStrings{QStringLiteral("cannot have space"), QStringLiteral("cannot be empty"),
                                  QStringLiteral("has invalid characters")};

  Q_INVOKABLE void SignInButtonPressed();
  Q_INVOKABLE void SignIn();
  Q_INVOKABLE void sigunUpButtonPressed();
  Q_INVOKABLE void ForgottenPasswordSubmitPressed();
  Q_INVOKABLE void ValidateSignInFields();
  Q_INVOKABLE void OnSignInCancelled() {}
  Q_INVOKABLE void ForgotPasswordPressed() {}
  // `stringMustBePresent` empty: no such test.
  static InputStatus CheckInputField(const QString& inputString, bool checkForSpaces,
                                     const QString& stringMustBePresent = {});

  bool IsBusy() const { return busy; }

 signals:
  void busyChanged();

 private:
  void SetBusy(bool value);

  QPointer<QObject> signInPassword;
  QPointer<QObject> signInUserName;
  QPointer<QObject> signupUserName;
  QPointer<QObject> signupPassword;
  QPointer<QObject> signupEmail;
  QPointer<QObject> forgotUsername;
  QPointer<QObject> forgottenEmail;
  bool busy = false;
};

}  // namespace app
