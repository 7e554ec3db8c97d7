#include "engine/io/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

bool Fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

#ifdef Q_OS_UNIX
// QSaveFile creates its temporary file with the usual permissions and narrows them only later;
// for a secret that window matters, so owner-only files are written through mkstemp (mode 0600).
bool WriteOwnerOnly(const QString& path, const QByteArray& data, QString* error) {
  QByteArray temp = QFile::encodeName(path) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(error, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  qsizetype written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.constData() + written, static_cast<size_t>(data.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += n;
  }
  const bool ok = written == data.size() && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  if (!ok || ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
    const int e = ok ? errno : savedErrno;
    ::unlink(temp.constData());
    return Fail(error, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(e))));
  }
  return true;
}
#endif

}  // namespace

bool AtomicFile::Write(const QString& path, const QByteArray& data, QString* error, Access access) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) return Fail(error, QStringLiteral("%1: folder cannot be created").arg(folder));
#ifdef Q_OS_UNIX
  if (access == Access::OwnerOnly) return WriteOwnerOnly(path, data, error);
#endif
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  if (access == Access::OwnerOnly) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(data) != data.size() || !file.commit()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return Fail(error, QStringLiteral("%1: %2").arg(path, reason));
  }
  return true;
}

std::optional<QByteArray> AtomicFile::Read(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return std::nullopt;
  }
  return file.readAll();
}

}  // namespace engine
