#pragma once

#include "server/ServerContext.h"
#include "server/http/ApiRequest.h"
#include "server/http/FieldErrors.h"

#include <QJsonObject>
#include <QSqlQuery>
#include <QString>

#include <optional>
#include <variant>

namespace server {

struct UserRow {
  qint64 id = 0;
  QString username;
  QString email;
  QString passwordHash;
  QString fullName;
  QString shortName;
  bool chooseLikeWhenVote = false;
  QString photoOriginal;
  QString photoHd;
  QString photoSd;
  bool isFeature = false;
};

// Users in the database: look-ups, the checks on names, addresses and passwords, deletion, and
// the public records built from a user (`UserSettingsResponse`, `UserInfo`, `FeaturedUser`,
// `FollowedUser`), which other areas reuse when they nest a user.
class AccountStore {
 public:
  explicit AccountStore(ServerContext& context) : context(context) {}

  static QString Columns(const QString& prefix = {});
  static UserRow FromRow(const QSqlQuery& row, int firstColumn = 0);

  // The user of the request's token, or the 401 answer.
  std::variant<UserRow, ApiResponse> RequireUser(ApiRequest& request);

  std::optional<UserRow> ById(qint64 id);
  // A sign-in name with an "@" is an e-mail address (or a user name made before names could
  // not hold one), any other a user name; both compared without case.
  std::optional<UserRow> ByLogin(const QString& login);
  std::optional<UserRow> ByEmail(const QString& email);
  bool UsernameTaken(const QString& username, qint64 exceptId = 0);
  bool EmailTaken(const QString& email, qint64 exceptId = 0);

  static void CheckUsername(const QString& username, FieldErrors& errors);
  static void CheckEmail(const QString& email, FieldErrors& errors, const QString& field = QStringLiteral("email"));
  static void CheckPassword(const QString& password, FieldErrors& errors, const QString& field = QStringLiteral("password"));

  // Removes the user, their tokens, follows, reset keys, photo files and (through the deletion
  // hooks) what other areas keep for them.
  bool Delete(const UserRow& user);
  void RemovePhotoFiles(const UserRow& user);

  QJsonObject SettingsRecord(const UserRow& user) const;
  QJsonObject InfoRecord(const UserRow& user) const;
  QJsonObject FollowedRecord(const UserRow& user) const;
  QJsonObject FeaturedRecord(const UserRow& user, qint64 popular) const;

 private:
  std::optional<UserRow> One(const QString& where, const QVariantList& values);
  ServerContext& context;
};

}  // namespace server
