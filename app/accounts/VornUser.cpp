/*
 * Holds the account data and merges partial records into it, so typed credentials, a stored copy
 * and a sign-in answer can each add what they have.
 */
#include "app/accounts/VornUser.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace app {

namespace {

void TakeIfSet(QString& held, const QString& incoming) {
  if (!incoming.isEmpty()) held = incoming;
}

}  // namespace

// Since empty members are skipped, nothing can be blanked this way; clearing the user takes a new
// VornUser.
void VornUser::UpdateCurrentUser(const User& inUser) {
  TakeIfSet(currentUser.email, inUser.email);
  TakeIfSet(currentUser.token, inUser.token);
  TakeIfSet(currentUser.user_id, inUser.user_id);
  TakeIfSet(currentUser.password, inUser.password);
  TakeIfSet(currentUser.username, inUser.username);
}

void VornUser::UpdateCurrentUser(const QString& jsonString) {
  if (auto user = engine::JsonReader::Read<User>(jsonString)) UpdateCurrentUser(*user);
}

QString VornUser::GetCurrentUserJson() const { return engine::JsonWriter::WriteText(currentUser); }

QString VornUser::GetRegistrationUserJson() const { return engine::JsonWriter::WriteText(registrationUser); }

}  // namespace app
