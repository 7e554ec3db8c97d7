/*
 * Reads and deletes rows of the users table and turns them into JSON. Look-ups of a single user go
 * through One, which selects the list from Columns and hands the row to FromRow. Names and
 * addresses are compared in trimmed, lower-case form with the username_key and email_key columns,
 * while username and email keep the spelling to show. The Check functions judge only the form of a
 * value and leave it to the caller to ask whether it is taken. Deletion changes the database in
 * one transaction and touches files only after the commit.
 */
#include "server/accounts/AccountStore.h"

#include "server/community/ArtworkFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace server {

// The order here must match the offsets in FromRow; a column added to one needs the same place in
// the other. The prefix goes before each name, so a join can pass "u." and get "u.id, u.username"
// and so on.
QString AccountStore::Columns(const QString& prefix) {
  return QStringLiteral("%1id, %1username, %1email, %1password_hash, %1full_name, %1short_name, "
                        "%1choose_like_when_vote, %1photo_original, %1photo_hd, %1photo_sd, %1is_feature")
      .arg(prefix);
}

// Reads consecutive values starting at c. In a query that selects two columns of its own before
// Columns(), c is 2, so the id is read at 2 and is_feature at 12.
UserRow AccountStore::FromRow(const QSqlQuery& row, int c) {
  UserRow user;
  user.id = row.value(c).toLongLong();
  user.username = row.value(c + 1).toString();
  user.email = row.value(c + 2).toString();
  user.passwordHash = row.value(c + 3).toString();
  user.fullName = row.value(c + 4).toString();
  user.shortName = row.value(c + 5).toString();
  user.chooseLikeWhenVote = row.value(c + 6).toInt() != 0;
  user.photoOriginal = row.value(c + 7).toString();
  user.photoHd = row.value(c + 8).toString();
  user.photoSd = row.value(c + 9).toString();
  user.isFeature = row.value(c + 10).toInt() != 0;
  return user;
}

// The condition becomes part of the SQL text as it stands, so it must be fixed text from the code,
// with outside values passed in `values` for the ? marks. A failed query and a query without a
// match both give nullopt.
std::optional<UserRow> AccountStore::One(const QString& where, const QVariantList& values) {
  auto query = context.db.Run(QStringLiteral("SELECT %1 FROM users WHERE %2").arg(Columns(), where), values);
  if (!query || !query->next()) return std::nullopt;
  return FromRow(*query);
}

// A token can be accepted and its user still not be found; that case gets a 401 as well, so
// callers need to handle only a user or an answer to send.
std::variant<UserRow, ApiResponse> AccountStore::RequireUser(ApiRequest& request) {
  auto who = context.auth.Authenticate(request);
  if (auto* error = std::get_if<ApiResponse>(&who)) return *error;
  if (auto user = ById(std::get<qint64>(who))) return *user;
  return ApiResponse::Error(StatusCode::Unauthorized, QStringLiteral("Invalid token."))
      .WithHeader("WWW-Authenticate", "Token");
}

std::optional<UserRow> AccountStore::ById(qint64 id) { return One(QStringLiteral("id = ?"), {id}); }

std::optional<UserRow> AccountStore::ByLogin(const QString& login) {
  const QString key = login.trimmed().toLower();
  if (!key.contains(QLatin1Char('@'))) return One(QStringLiteral("username_key = ?"), {key});
  // User names made before "@" was refused may look like addresses; the owner of the address
  // comes first, so such a name can never shut the owner out or sign in as them.
  if (auto user = One(QStringLiteral("email_key = ?"), {key})) return user;
  return One(QStringLiteral("username_key = ?"), {key});
}

std::optional<UserRow> AccountStore::ByEmail(const QString& email) {
  return One(QStringLiteral("email_key = ?"), {email.trimmed().toLower()});
}

// The row of exceptId is left out, so a user who keeps their own name is not told that it is
// taken. The answer can be outdated by the time a row is written; the unique index on username_key
// has the last word.
bool AccountStore::UsernameTaken(const QString& username, qint64 exceptId) {
  return context.db.Scalar(QStringLiteral("SELECT id FROM users WHERE username_key = ? AND id <> ?"),
                           {username.trimmed().toLower(), exceptId})
      .has_value();
}

bool AccountStore::EmailTaken(const QString& email, qint64 exceptId) {
  return context.db.Scalar(QStringLiteral("SELECT id FROM users WHERE email_key = ? AND id <> ?"),
                           {email.trimmed().toLower(), exceptId})
      .has_value();
}

// Adds at most one error, for the first rule that fails, so the order of the tests decides which
// text the user sees. With Unicode properties on, \w also takes letters such as é.
void AccountStore::CheckUsername(const QString& username, FieldErrors& errors) {
  static const QRegularExpression allowed(QStringLiteral("^[\\w.+-]+$"), QRegularExpression::UseUnicodePropertiesOption);
  if (username.trimmed().isEmpty()) errors.Add(QStringLiteral("username"), QStringLiteral("This field may not be blank."));
  else if (username.size() > 150)
    errors.Add(QStringLiteral("username"), QStringLiteral("Ensure this field has no more than 150 characters."));
  // Sign-in tells an address from a name by the "@", so a name may never look like an address.
  else if (username.contains(QLatin1Char('@')))
    errors.Add(QStringLiteral("username"), QStringLiteral("A username cannot contain \"@\"."));
  else if (!allowed.match(username).hasMatch())
    errors.Add(QStringLiteral("username"), QStringLiteral("Enter a valid username. This value may contain only letters, "
                                                          "numbers, and ./+/-/_ characters."));
}

void AccountStore::CheckEmail(const QString& email, FieldErrors& errors, const QString& field) {
  static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s.]+$"));
  if (email.trimmed().isEmpty()) errors.Add(field, QStringLiteral("This field may not be blank."));
  else if (email.size() > 254 || !shape.match(email.trimmed()).hasMatch())
    errors.Add(field, QStringLiteral("Enter a valid email address."));
}

// The password is not trimmed, so spaces count towards the eight characters. "12345678" is long
// enough and is refused only by the digits test at the end.
void AccountStore::CheckPassword(const QString& password, FieldErrors& errors, const QString& field) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  if (password.isEmpty()) errors.Add(field, QStringLiteral("This field may not be blank."));
  else if (password.size() < 8)
    errors.Add(field, QStringLiteral("This password is too short. It must contain at least 8 characters."));
  else if (password.size() > 4096)
    errors.Add(field, QStringLiteral("Ensure this field has no more than 4096 characters."));
  else if (digits.match(password).hasMatch())
    errors.Add(field, QStringLiteral("This password is entirely numeric."));
}

// Stored paths are relative to the media folder. An empty one means there is no such file; joined
// to the root it would name the folder itself.
void AccountStore::RemovePhotoFiles(const UserRow& user) {
  for (const QString& path : {user.photoOriginal, user.photoHd, user.photoSd})
    if (!path.isEmpty()) QFile::remove(QDir(context.mediaRoot).filePath(path));
}

bool AccountStore::Delete(const UserRow& user) {
  Database& db = context.db;
  if (!db.Begin()) return false;
  bool ok = true;
  QStringList artworkStems;
  // After the first hook that fails, the && skips the remaining hooks and the deletes below. Hooks
  // run before the user's row goes and can add the stems of artwork files to remove later.
  for (const auto& hook : context.userDeletionHooks) ok = ok && hook(user.id, artworkStems);
  const QVariantList id{user.id};
  // Rows that refer to the user go before the row in users. Follows are removed in both
  // directions, those the user made and those made by others.
  ok = ok && db.Run(QStringLiteral("DELETE FROM auth_tokens WHERE user_id = ?"), id) &&
       db.Run(QStringLiteral("DELETE FROM password_resets WHERE user_id = ?"), id) &&
       db.Run(QStringLiteral("DELETE FROM follows WHERE follower_id = ? OR followed_id = ?"), {user.id, user.id}) &&
       db.Run(QStringLiteral("DELETE FROM users WHERE id = ?"), id);
  if (!ok || !db.Commit()) {
    db.Rollback();
    return false;
  }
  // Files cannot be rolled back, so they go only once the commit has succeeded. If a removal
  // fails, a stray file stays behind, and the result is still true because the account is gone.
  RemovePhotoFiles(user);
  for (const QString& stem : artworkStems) ArtworkFiles::Remove(context, stem);
  return true;
}

// Like the three records below, this names each field it gives out, so the e-mail address, the
// password hash and fields added to UserRow later stay out of answers unless someone puts them in.
QJsonObject AccountStore::SettingsRecord(const UserRow& user) const {
  return {
      {QStringLiteral("full_name"), user.fullName},
      {QStringLiteral("id"), user.id},
      {QStringLiteral("isChooseLikeWhenVote"), user.chooseLikeWhenVote},
      {QStringLiteral("preview_hd"), context.MediaUrlOrNull(user.photoHd)},
      {QStringLiteral("preview_sd"), context.MediaUrlOrNull(user.photoSd)},
      {QStringLiteral("short_name"), user.shortName},
      {QStringLiteral("username"), user.username},
  };
}

// The small preview is called "photo" here, but "preview_sd" in the settings and featured records.
QJsonObject AccountStore::InfoRecord(const UserRow& user) const {
  return {
      {QStringLiteral("full_name"), user.fullName},
      {QStringLiteral("id"), user.id},
      {QStringLiteral("short_name"), user.shortName},
      {QStringLiteral("username"), user.username},
      {QStringLiteral("photo"), context.MediaUrlOrNull(user.photoSd)},
  };
}

QJsonObject AccountStore::FollowedRecord(const UserRow& user) const {
  return {
      {QStringLiteral("full_name"), user.fullName},
      {QStringLiteral("id"), user.id},
      {QStringLiteral("short_name"), user.shortName},
      {QStringLiteral("username"), user.username},
  };
}

// The popular count is not part of the user's row, so the caller has to supply it.
QJsonObject AccountStore::FeaturedRecord(const UserRow& user, qint64 popular) const {
  return {
      {QStringLiteral("full_name"), user.fullName},
      {QStringLiteral("id"), user.id},
      {QStringLiteral("is_feature"), user.isFeature},
      {QStringLiteral("popular"), popular},
      {QStringLiteral("preview_hd"), context.MediaUrlOrNull(user.photoHd)},
      {QStringLiteral("preview_sd"), context.MediaUrlOrNull(user.photoSd)},
      {QStringLiteral("short_name"), user.shortName},
      {QStringLiteral("username"), user.username},
  };
}

}  // namespace server
