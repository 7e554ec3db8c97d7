#pragma once

#include "app/artworks/SavedImage.h"

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

// Writes artworks off the GUI thread, one job at a time in the order asked. A job's PNG files
// are encoded and written first, each atomically, and only then the index, from the list as it
// was when the job was queued; so an index on disk never names a new artwork whose files are not
// all there, and nothing queued is dropped while the writer lives (its destructor finishes the
// queue).
class ArtworkWriter {
 public:
  struct File {
    QString path;
    QImage image;
    // When set, makes the image on the writer's thread (an icon composed from shared layers).
    std::function<QImage()> make;
    // When set, the file's bytes as they are (a catalogue picture as it was downloaded, the
    // artwork's own record): written without decoding or encoding anything.
    QByteArray bytes;
    // A file an artwork only needs when it does not have it yet (the line art and region map
    // of a continued artwork) is written only if it is missing.
    enum class When { Always, IfMissing };
    When when = When::Always;
    // A file already saved that may hold these very bytes (the same picture's line art in an
    // earlier artwork of it): where it does, the file is hard-linked to it instead of written.
    QString sameAs;
  };
  struct Job {
    std::vector<File> files;
    // The artwork the files belong to, and whether the index learns of it with this job. Once
    // a job has written its files the artwork has all four of them.
    QString artworkId;
    bool newArtwork = false;
    QString indexPath;
    SavedImages index;
    // An artwork this job takes out of the index: `deletionMarker` is written first, then the
    // index without it, then `removals` are removed in order and the marker last. A start that
    // finds the marker finishes the deletion, so a crash anywhere leaves the artwork whole or gone.
    std::vector<QString> removals;
    QString deletionMarker;
  };

  // `failed` is called on the writer's thread, with the reason, whenever a job could not write
  // all its files or the index.
  explicit ArtworkWriter(std::function<void(const QString& reason)> failed = {});
  ~ArtworkWriter();
  ArtworkWriter(const ArtworkWriter&) = delete;
  ArtworkWriter& operator=(const ArtworkWriter&) = delete;

  void Enqueue(Job job);
  // Jobs queued or being written.
  int Pending() const { return pending.load(); }
  // Blocks until every queued job is written: for shutdown and tests, never for a save.
  void WaitUntilIdle();
  // Jobs that could not write all their files since the writer started.
  int Failures() const { return failures.load(); }

 private:
  void Run();
  void Write(Job& job);
  static void Remove(const Job& job);

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Job> queue;
  bool stopping = false;
  std::atomic<int> pending{0};
  std::atomic<int> failures{0};
  std::function<void(const QString&)> failed;
  // New artworks whose files failed: left out of every index written until their files are.
  QSet<QString> incomplete;
  std::thread thread;
};

}  // namespace app
