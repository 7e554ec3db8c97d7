#include "engine/io/AtomicFileWriter.h"

#include <QDir>
#include <QFileInfo>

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
  if (bytes.isEmpty()) return true;
  const qint64 n = file.write(bytes);
  if (n != bytes.size()) return Fail(n < 0 ? file.errorString() : QStringLiteral("only %1 of %2 bytes written").arg(n).arg(bytes.size()));
  written += n;
  return true;
}

bool AtomicFileWriter::Commit() {
  if (failed) return false;
  if (!file.isOpen()) return Fail(QStringLiteral("not open"));
  // The commit syncs the file to the disk before it takes the target's place.
  if (file.error() != QFileDevice::NoError || !file.commit()) return Fail(file.errorString());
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
