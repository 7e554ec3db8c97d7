#pragma once

#include <QString>

#include "app/accounts/AccountRecords.h"

namespace app {

// The current user and the last registration typed in; neither is ever missing.
class VornUser {
 public:
  // Takes over each member of `inUser` that holds something; empty ones leave the held value.
  void UpdateCurrentUser(const User& inUser);
  // The same from JSON text; text that is not a user changes nothing.
  void UpdateCurrentUser(const QString& jsonString);
  void UpdateRegistrationUser(const RegistrationUser& regUser) { registrationUser = regUser; }

  const User& GetCurrentUser() const { return currentUser; }
  const RegistrationUser& GetRegistrationUser() const { return registrationUser; }
  QString GetCurrentUserJson() const;
  QString GetRegistrationUserJson() const;

 private:
  User currentUser;
  RegistrationUser registrationUser;
};

}  // namespace app
