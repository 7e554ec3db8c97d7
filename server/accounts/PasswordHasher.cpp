/*
 * Makes and checks password hashes with libsodium. Hash takes its operation and memory limits from
 * the cost setting, Verify takes them from the stored string, and VerifyDummy runs Verify against
 * a hash it makes once.
 */
#include "server/accounts/PasswordHasher.h"

#include <sodium.h>

namespace server {

std::optional<QString> PasswordHasher::Hash(const QString& password) const {
  unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (cost == PasswordCost::Moderate) {
    ops = crypto_pwhash_OPSLIMIT_MODERATE;
    mem = crypto_pwhash_MEMLIMIT_MODERATE;
  } else if (cost == PasswordCost::Minimal) {
    ops = crypto_pwhash_OPSLIMIT_MIN;
    mem = crypto_pwhash_MEMLIMIT_MIN;
  }
  const QByteArray utf8 = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  // This fails when the memory for the hash cannot be had, so callers must expect nullopt.
  if (crypto_pwhash_str_alg(out, utf8.constData(), quint64(utf8.size()), ops, mem,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return QString::fromLatin1(out);
}

bool PasswordHasher::Verify(const QString& hash, const QString& password) const {
  const QByteArray stored = hash.toLatin1();
  const QByteArray utf8 = password.toUtf8();
  return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

void PasswordHasher::VerifyDummy(const QString& password) const {
  // Threads arriving together wait while one of them makes the hash. It uses this object's cost,
  // so checking it takes as long as checking a hash made with the same setting.
  std::call_once(dummyMade, [this] { dummyHash = Hash(QStringLiteral("not a password of anyone")).value_or(QString()); });
  if (!dummyHash.isEmpty()) Verify(dummyHash, password);
}

}  // namespace server
