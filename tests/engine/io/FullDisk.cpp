/*
 * Makes a folder that runs out of room on demand, either by mounting a small tmpfs and filling it
 * or by lowering the process's file size limit. A non-empty path marks a usable folder; otherwise
 * whyNot holds the reason and Fill() does nothing. Free() undoes Fill(), and the destructor calls
 * it before unmounting.
 */
#include "tests/engine/io/FullDisk.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace engine::iotest {
namespace {
constexpr qint64 kTmpfsBytes = 2 * 1024 * 1024;
}

FullDisk::FullDisk(Kind k) : kind(k) {
  if (!temp.isValid()) {
    whyNot = QStringLiteral("no temporary folder");
    return;
  }
  if (kind == Kind::FileSizeLimit) {
    path = temp.path();
    return;
  }
  const QByteArray target = QFile::encodeName(temp.path());
  const QByteArray options = "size=" + QByteArray::number(kTmpfsBytes);
  if (::mount("tmpfs", target.constData(), "tmpfs", 0, options.constData()) != 0) {
    whyNot = QStringLiteral("a tmpfs cannot be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  mounted = true;
  path = temp.path();
}

FullDisk::~FullDisk() {
  // The size limit belongs to the whole process, so it must be raised before the object goes.
  Free();
  // A detaching unmount works even while a file there is open. It comes before temp's own
  // destructor removes the folder.
  if (mounted) ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
}

QString FullDisk::FilePath(const QString& name) const { return QDir(path).filePath(name); }

void FullDisk::Fill(qint64 room) {
  if (path.isEmpty()) return;
  if (kind == Kind::FileSizeLimit) {
    // Saved on the first call only; a second Fill() would otherwise record the lowered limit as
    // the original.
    if (!limited) ::getrlimit(RLIMIT_FSIZE, &saved);
    // Past the limit write() fails with EFBIG, once SIGXFSZ no longer ends the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved;
    // Only the soft limit drops. The hard limit stays, so an ordinary user may raise it again.
    lowered.rlim_cur = rlim_t(room);
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    limited = true;
    return;
  }
  // Fill to the last byte, then give back `room`.
  const QByteArray filler = QFile::encodeName(FilePath(QStringLiteral(".filler")));
  const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  const QByteArray block(64 * 1024, 'f');
  qint64 size = 0;
  for (;;) {
    const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
    if (n <= 0) break;
    size += n;
  }
  // With a filler of 2097152 bytes and a room of 4096, it is cut to 2093056.
  const int truncated = ::ftruncate(fd, off_t(std::max<qint64>(0, size - room)));
  Q_UNUSED(truncated);
  ::close(fd);
}

void FullDisk::Free() {
  if (limited) {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    limited = false;
  }
  if (mounted) QFile::remove(FilePath(QStringLiteral(".filler")));
}

}  // namespace engine::iotest
