#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace engine {

// Whole-file reads and writes. A write goes to a temporary file that replaces the target only
// once all of it is on disk, so a crash or a full disk leaves either the old file or the new one,
// never a mix.
class AtomicFile {
 public:
  enum class Access { Default, OwnerOnly };

  // Creates missing parent folders. OwnerOnly files are readable and writable by their owner
  // alone from the moment they exist. False, with the reason, when any of it did not reach the
  // disk (a full disk included); the old file is then untouched.
  [[nodiscard]] static bool Write(const QString& path, const QByteArray& data,
                                  QString* error = nullptr, Access access = Access::Default);
  // None, with the reason, when the file is missing or unreadable.
  static std::optional<QByteArray> Read(const QString& path, QString* error = nullptr);
};

}  // namespace engine
