#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace engine {

// The operating system's store for secrets (reached through QtKeychain), asked synchronously.
// Headless machines usually have none; every call then fails at once with the reason.
class PlatformKeyStore {
 public:
  struct Answer {
    enum class Kind { Found, NotFound, Unreachable } kind = Kind::Unreachable;
    QByteArray data;
    QString error;
  };

  static Answer Read(const QString& service, const QString& key);
  // The reason when the secret could not be stored.
  static std::optional<QString> Write(const QString& service, const QString& key,
                                      const QByteArray& data);
};

// The two calls made on a key store, by default on the platform's. A test stands in for them to act
// out a key store that holds a key, holds none, or does not answer.
struct KeyStoreCalls {
  std::function<PlatformKeyStore::Answer(const QString& service, const QString& key)> read =
      &PlatformKeyStore::Read;
  std::function<std::optional<QString>(const QString& service, const QString& key,
                                       const QByteArray& data)>
      write = &PlatformKeyStore::Write;
};

}  // namespace engine
