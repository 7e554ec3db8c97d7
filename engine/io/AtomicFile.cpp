/*
 * Reads and writes whole files, with two ways to write. On Unix an owner-only file goes through
 * WriteOwnerOnly, which fills, syncs and checks a temporary file and then renames it over the
 * target. Other writes are left to AtomicFileWriter. Failures in either end in Fail, which fills
 * in the reason if the caller asked for one.
 */
#include "engine/io/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/io/AtomicFileWriter.h"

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
  // The temporary file sits beside the target because a rename cannot cross file systems. mkstemp
  // writes the name it chose over the X's, so `temp` is what the rename and the unlink must use.
  QByteArray temp = QFile::encodeName(path) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(error, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  qsizetype written = 0;
  int failure = 0;
  // A write may take only part: if 4096 of 10000 bytes went in, the next try starts at 4096. A
  // result of 0 sets no errno, so it is reported as a full disk.
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.constData() + written, static_cast<size_t>(data.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    written += n;
  }
  struct stat info {};
  // The data is synced before the rename, so that a crash cannot leave the target's name on
  // unwritten data. The descriptor is closed even after a failure, and the first failure is the
  // one kept, since later calls may change errno.
  if (!failure && ::fsync(fd) != 0) failure = errno;
  if (!failure && (::fstat(fd, &info) != 0 || info.st_size != data.size())) failure = EIO;
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) failure = errno;
  if (failure) {
    ::unlink(temp.constData());
    return Fail(error, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(failure))));
  }
  return true;
}
#endif

}  // namespace

bool AtomicFile::Write(const QString& path, const QByteArray& data, QString* error, Access access) {
#ifdef Q_OS_UNIX
  if (access == Access::OwnerOnly) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return Fail(error, QStringLiteral("%1: folder cannot be created").arg(folder));
    return WriteOwnerOnly(path, data, error);
  }
#endif
  AtomicFileWriter file(path);
  if (!file.Open() || !file.Write(data) || !file.Commit()) return Fail(error, file.Error());
  if (access == Access::OwnerOnly) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

std::optional<QByteArray> AtomicFile::Read(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return std::nullopt;
  }
  // An empty file gives an empty array, which differs from none.
  return file.readAll();
}

}  // namespace engine
