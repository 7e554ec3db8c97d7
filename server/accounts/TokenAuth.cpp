/*
 * Issues, checks and revokes API tokens. Issue stores the hash of a fresh key and returns the key
 * itself, which cannot be read back later; Authenticate hashes the key it receives and looks for
 * that hash. Both must therefore hash the same spelling, lower-case hex.
 */
#include "server/accounts/TokenAuth.h"

#include <QDateTime>
#include <QRegularExpression>

#include <sodium.h>

namespace server {

namespace {

ApiResponse Unauthorized(const QString& text) {
  return ApiResponse::Error(StatusCode::Unauthorized, text, {{QStringLiteral("authentication_failed"), text}})
      .WithHeader("WWW-Authenticate", "Token");
}

}  // namespace

// The text has two digits per byte, so the default of 20 gives the 40 characters that Authenticate
// insists on.
QString TokenAuth::RandomKey(int bytes) {
  QByteArray raw(bytes, Qt::Uninitialized);
  randombytes_buf(raw.data(), size_t(raw.size()));
  return QString::fromLatin1(raw.toHex());
}

// With no salt, equal keys give equal hashes, which lets a key be found by its hash. A fast hash
// is enough because the keys are random and not chosen by people. Changing it would make the
// stored tokens and reset keys unusable.
QString TokenAuth::HashKey(const QString& key) {
  const QByteArray input = key.toLatin1();
  unsigned char out[32];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(input.constData()),
                     quint64(input.size()), nullptr, 0);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex());
}

std::optional<QString> TokenAuth::Issue(qint64 userId) {
  const QString key = RandomKey();
  if (!db.Run(QStringLiteral("INSERT INTO auth_tokens (key_hash, user_id, created_at) VALUES (?, ?, ?)"),
              {HashKey(key), userId, QDateTime::currentSecsSinceEpoch()}))
    return std::nullopt;
  return key;
}

bool TokenAuth::RevokeAll(qint64 userId) {
  return db.Run(QStringLiteral("DELETE FROM auth_tokens WHERE user_id = ?"), {userId}).has_value();
}

std::variant<qint64, ApiResponse> TokenAuth::Authenticate(ApiRequest& request) {
  const QByteArray header = request.Header("Authorization").trimmed();
  const QList<QByteArray> parts = header.split(' ');
  if (header.isEmpty() || parts.first().compare("Token", Qt::CaseInsensitive) != 0)
    return Unauthorized(QStringLiteral("Authentication credentials were not provided."));
  // Several spaces in a row leave empty parts after the split. Dropping them lets "Token", three
  // spaces and a key still count as two words.
  QList<QByteArray> words;
  for (const QByteArray& part : parts)
    if (!part.isEmpty()) words.append(part);
  if (words.size() != 2) return Unauthorized(QStringLiteral("Invalid token header. Token string should not contain spaces."));
  static const QRegularExpression shape(QStringLiteral("^[0-9a-fA-F]{40}$"));
  const QString key = QString::fromLatin1(words[1]).toLower();
  if (!shape.match(key).hasMatch()) return Unauthorized(QStringLiteral("Invalid token."));
  const auto user = db.Scalar(QStringLiteral("SELECT user_id FROM auth_tokens WHERE key_hash = ?"), {HashKey(key)});
  if (!user) return Unauthorized(QStringLiteral("Invalid token."));
  request.userId = user->toLongLong();
  return *request.userId;
}

}  // namespace server
