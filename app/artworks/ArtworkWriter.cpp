#include "app/artworks/ArtworkWriter.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/json/JsonWriter.h"

#include <QBuffer>
#include <QFileInfo>

namespace app {

using engine::AtomicFile;
using engine::JsonWriter;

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

void ArtworkWriter::Write(Job& job) {
  bool filesWritten = true;
  for (File& file : job.files) {
    if (file.when == File::When::IfMissing && QFileInfo::exists(file.path)) continue;
    if (file.make) file.image = file.make();
    QByteArray data = file.bytes;
    QString error;
    if (data.isEmpty()) {
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      if (file.image.isNull() || !file.image.save(&buffer, "PNG")) error = QStringLiteral("the image could not be encoded");
    }
    if (error.isEmpty() && AtomicFile::Write(file.path, data, &error)) continue;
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
  }
}

}  // namespace app
