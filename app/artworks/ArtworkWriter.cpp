#include "app/artworks/ArtworkWriter.h"

#include "engine/core/Log.h"
#include "engine/gfx/PngEncoder.h"
#include "engine/io/AtomicFile.h"
#include "engine/json/JsonWriter.h"

#include <QFile>
#include <QFileInfo>
#include <future>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <unistd.h>
#endif

namespace app {

using engine::AtomicFile;
using engine::JsonWriter;
using engine::PngEncoder;

ArtworkWriter::ArtworkWriter(std::function<void(const QString&)> onFailure)
    : failed(std::move(onFailure)), thread([this] { Run(); }) {}

ArtworkWriter::~ArtworkWriter() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  thread.join();
}

void ArtworkWriter::Enqueue(Job job) {
  {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(job));
    ++pending;
  }
  wake.notify_one();
}

void ArtworkWriter::WaitUntilIdle() {
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return pending.load() == 0; });
}

void ArtworkWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (queue.empty()) return;  // stopping, and the queue is done
      job = std::move(queue.front());
      queue.pop_front();
    }
    Write(job);
    {
      std::lock_guard lock(mutex);
      --pending;
    }
    idle.notify_all();
  }
}

namespace {

struct Encoded {
  QByteArray png;
  QString error;
};

Encoded Encode(ArtworkWriter::File& file) {
  Encoded out{file.bytes, {}};
  if (!out.png.isEmpty()) return out;
  if (file.make) file.image = file.make();
  out.png = PngEncoder::Encode(file.image, &out.error);
  // A colour layer is 16 MB: neither it nor what made it is kept past its encoding.
  file.image = QImage();
  file.make = nullptr;
  return out;
}

// Puts a hard link to `source` at `path`, atomically (a link beside it, then renamed over it),
// when `source` holds exactly `bytes`. False, with nothing changed, otherwise.
bool LinkSame(const QString& source, const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
  if (source.isEmpty() || QFileInfo(source).size() != bytes.size()) return false;
  const std::optional<QByteArray> held = AtomicFile::Read(source);
  if (!held || *held != bytes) return false;
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temp = target + ".link";
  ::unlink(temp.constData());
  if (::link(QFile::encodeName(source).constData(), temp.constData()) != 0) return false;
  if (::rename(temp.constData(), target.constData()) != 0) {
    ::unlink(temp.constData());
    return false;
  }
  return QFileInfo(path).size() == bytes.size();
#else
  Q_UNUSED(source);
  Q_UNUSED(path);
  Q_UNUSED(bytes);
  return false;
#endif
}

}  // namespace

void ArtworkWriter::Write(Job& job) {
  QString markerError;
  if (!job.deletionMarker.isEmpty() && !AtomicFile::Write(job.deletionMarker, job.artworkId.toUtf8(), &markerError))
    // Without it a crash before the files are gone lists the artwork again, whole, at the next start.
    engine::Log::Warning(QStringLiteral("Could not mark artwork %1 as being deleted: %2").arg(job.artworkId, markerError));
  // The pictures are encoded side by side (the colour layer and the icon, mostly), then written
  // in order. An encoding still running after a failed write is waited for when `encodings` goes.
  std::vector<std::future<Encoded>> encodings;
  for (File& file : job.files) {
    if (file.when == File::When::IfMissing && QFileInfo::exists(file.path)) {
      encodings.emplace_back();
      continue;
    }
    const bool worthAThread = file.bytes.isEmpty() && &file != &job.files.front();
    try {
      encodings.push_back(std::async(worthAThread ? std::launch::async : std::launch::deferred,
                                     [&file] { return Encode(file); }));
    } catch (const std::system_error&) {
      encodings.push_back(std::async(std::launch::deferred, [&file] { return Encode(file); }));
    }
  }
  bool filesWritten = true;
  for (size_t i = 0; i < job.files.size(); ++i) {
    if (!encodings[i].valid()) continue;
    const File& file = job.files[i];
    Encoded encoded = encodings[i].get();
    QString& error = encoded.error;
    if (!encoded.png.isEmpty() && LinkSame(file.sameAs, file.path, encoded.png)) continue;
    if (!encoded.png.isEmpty() && AtomicFile::Write(file.path, encoded.png, &error)) continue;
    engine::Log::Error(QStringLiteral("Could not save artwork file %1: %2").arg(file.path, error));
    if (failed) failed(error);
    filesWritten = false;
    break;
  }
  if (!filesWritten) {
    ++failures;
    // An artwork that is already in the index keeps its older files, which are whole; a new
    // one stays out of the index until a later save writes its files.
    if (job.newArtwork) incomplete.insert(job.artworkId);
  } else {
    incomplete.remove(job.artworkId);
  }
  if (!incomplete.isEmpty()) {
    auto& list = job.index.savedImagesList;
    std::erase_if(list, [this](const SavedImage& image) { return incomplete.contains(image.imageInternalId); });
  }
  QString error;
  if (!AtomicFile::Write(job.indexPath, JsonWriter::Write(job.index), &error)) {
    engine::Log::Error(QStringLiteral("Could not write the artwork index %1: %2").arg(job.indexPath, error));
    if (failed) failed(error);
    // The index still names the artwork: its files stay, and so does the marker that says to
    // remove them at the next start.
    return;
  }
  Remove(job);
}

void ArtworkWriter::Remove(const Job& job) {
  if (job.removals.empty()) return;
  bool removed = true;
  for (const QString& path : job.removals)
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
      engine::Log::Warning(QStringLiteral("Could not remove artwork file %1").arg(path));
      removed = false;
    }
  // Kept while any file is left, so that the next start tries again.
  if (removed) QFile::remove(job.deletionMarker);
}

}  // namespace app
