#pragma once

#include "server/ServerConfig.h"

#include <QString>

#include <mutex>
#include <optional>

namespace server {

// Argon2id password hashes in libsodium's self-describing string form, so hashes made with one
// cost still verify after the cost setting changes. Safe to use from several threads at once.
class PasswordHasher {
 public:
  explicit PasswordHasher(PasswordCost cost) : cost(cost) {}
  std::optional<QString> Hash(const QString& password) const;
  bool Verify(const QString& hash, const QString& password) const;
  // Spends the same time as a real check against an unknown account, so the answer time does
  // not tell which user names exist.
  void VerifyDummy(const QString& password) const;

 private:
  PasswordCost cost;
  mutable std::once_flag dummyMade;
  mutable QString dummyHash;
};

}  // namespace server
