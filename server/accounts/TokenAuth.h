#pragma once

#include "server/http/ApiRequest.h"
#include "server/http/ApiResponse.h"
#include "server/storage/Database.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace server {

// API tokens: 40 random hexadecimal characters handed out at sign-in and sent back as
// "Authorization: Token <key>". Only a hash of each token is stored, so a copy of the database
// does not let anyone act as a user.
class TokenAuth {
 public:
  explicit TokenAuth(Database& db) : db(db) {}

  std::optional<QString> Issue(qint64 userId);
  bool RevokeAll(qint64 userId);
  // The user of the request's token (also stored in request.userId), or the 401 answer.
  std::variant<qint64, ApiResponse> Authenticate(ApiRequest& request);

  // Hex of a keyed-free BLAKE2b hash; also used for password-reset keys.
  static QString HashKey(const QString& key);
  static QString RandomKey(int bytes = 20);

 private:
  Database& db;
};

}  // namespace server
