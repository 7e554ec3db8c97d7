#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace engine {

// A file written piece by piece that replaces its target only when Commit() succeeds: until then
// (and after any failure) the old file stays as it was. Writes go straight to the disk, unbuffered,
// so a full disk fails the write that does not fit instead of a final flush whose error a buffered
// save file would swallow; after the commit the file's size is checked against what was written.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const QString& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates missing parent folders.
  bool Open();
  // False once any write failed; later writes do nothing.
  bool Write(const QByteArray& bytes);
  // False, with the reason in Error(), when anything went wrong since Open().
  bool Commit();
  // Drops what was written; the old file stays.
  void Cancel();

  qint64 Written() const { return written; }
  QString Error() const { return error; }
  QString Path() const { return path; }

 private:
  bool Fail(const QString& reason);

  QString path;
  QSaveFile file;
  qint64 written = 0;
  bool failed = false;
  QString error;
};

}  // namespace engine
