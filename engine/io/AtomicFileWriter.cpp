#include "engine/io/AtomicFileWriter.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace engine {

AtomicFileWriter::AtomicFileWriter(const QString& target) : path(target), file(target) {}

AtomicFileWriter::~AtomicFileWriter() { Cancel(); }

bool AtomicFileWriter::Fail(const QString& reason) {
  if (!failed) error = QStringLiteral("%1: %2").arg(path, reason);
  failed = true;
  Cancel();
  return false;
}

bool AtomicFileWriter::Open() {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) return Fail(QStringLiteral("the folder %1 cannot be created").arg(folder));
  // Unbuffered: with a buffer, a write that does not fit succeeds into memory and the error of
  // the final flush is lost, so the commit would put a short (often empty) file in place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Fail(file.errorString());
  return true;
}

bool AtomicFileWriter::Write(const QByteArray& bytes) {
  if (failed) return false;
  if (!file.isOpen()) return Fail(QStringLiteral("not open"));
  // A short write is tried again: the try after it is the one that says why (disk full, file
  // too large).
  for (qint64 done = 0; done < bytes.size();) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) {
      const QString reason = n < 0 || file.error() != QFileDevice::NoError ? file.errorString() : QString();
      return Fail(QStringLiteral("%1 of %2 bytes written%3")
                      .arg(written + done)
                      .arg(written + bytes.size())
                      .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason)));
    }
    done += n;
  }
  written += bytes.size();
  return true;
}

bool AtomicFileWriter::Commit() {
  if (failed) return false;
  if (!file.isOpen()) return Fail(QStringLiteral("not open"));
  if (file.error() != QFileDevice::NoError) return Fail(file.errorString());
#ifdef Q_OS_UNIX
  // The commit syncs too but ignores a failed sync, and some file systems report a full disk
  // only there.
  if (::fsync(file.handle()) != 0) return Fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
  if (!file.commit()) return Fail(file.errorString());
  const qint64 size = QFileInfo(path).size();
  if (size != written) {
    failed = true;
    error = QStringLiteral("%1: %2 bytes on disk after writing %3").arg(path).arg(size).arg(written);
    return false;
  }
  return true;
}

void AtomicFileWriter::Cancel() {
  if (!file.isOpen()) return;
  // A cancelled save file's commit only removes its temporary file.
  file.cancelWriting();
  file.commit();
}

}  // namespace engine
