#pragma once

#include <QString>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace engine::iotest {

// A folder whose disk runs full part-way through the next write, for tests of what a full disk
// does to a save. Tmpfs: a small tmpfs of its own, filled until only the given room is left
// (needs the right to mount, which root has). FileSizeLimit: the process's file size limit is
// lowered to the room, so a write past it fails in the kernel as one past the end of a full disk
// would (anyone may); it is raised again by Free() or when the object goes.
class FullDisk {
 public:
  enum class Kind { Tmpfs, FileSizeLimit };

  explicit FullDisk(Kind kind);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Empty when the folder cannot be had here; WhyNot() then says why.
  QString Path() const { return path; }
  QString WhyNot() const { return whyNot; }
  QString FilePath(const QString& name) const;

  // From now on a file cannot grow past `room` bytes (Tmpfs: all new data together; FileSizeLimit:
  // each file). Files already there keep what they hold.
  void Fill(qint64 room);
  // Space again, as after the person freed some.
  void Free();

  static const char* Name(Kind kind) { return kind == Kind::Tmpfs ? "Tmpfs" : "FileSizeLimit"; }

 private:
  Kind kind;
  QTemporaryDir temp;
  QString path;
  QString whyNot;
  bool mounted = false;
  bool limited = false;
  rlimit saved{};
};

}  // namespace engine::iotest
