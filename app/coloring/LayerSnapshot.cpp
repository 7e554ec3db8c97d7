#include "app/coloring/LayerSnapshot.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>

namespace app {

// The copy in pieces that whoever comes first takes: the copying thread, or a Settle().
struct LayerSnapshot::Work {
  static constexpr size_t PieceBytes = 1 << 20;
  uchar* to = nullptr;
  const uchar* from = nullptr;
  size_t bytes = 0;
  size_t pieces = 0;
  std::atomic<size_t> next{0};
  std::atomic<size_t> copied{0};
  std::mutex mutex;
  std::condition_variable done;

  void Run() {
    for (size_t i = next++; i < pieces; i = next++) {
      const size_t at = i * PieceBytes;
      std::memcpy(to + at, from + at, std::min(PieceBytes, bytes - at));
      if (++copied == pieces) {
        std::lock_guard lock(mutex);
        done.notify_all();
      }
    }
  }
  void Wait() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return copied.load() == pieces; });
  }
};

std::shared_ptr<LayerSnapshot> LayerSnapshot::Start(const QImage& layer) {
  std::shared_ptr<LayerSnapshot> snapshot(new LayerSnapshot);
  if (layer.isNull()) return snapshot;
  // Allocated here, touched there: the page faults of 16 MB happen on the copying thread too.
  snapshot->copy = QImage(layer.size(), layer.format());
  if (snapshot->copy.isNull()) return snapshot;
  auto work = std::make_shared<Work>();
  work->to = snapshot->copy.bits();
  work->from = layer.constBits();
  work->bytes = size_t(layer.sizeInBytes());
  work->pieces = (work->bytes + Work::PieceBytes - 1) / Work::PieceBytes;
  snapshot->work = work;
  try {
    snapshot->thread = std::async(std::launch::async, [work] { work->Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the first Settle() copies it all.
  }
  return snapshot;
}

LayerSnapshot::~LayerSnapshot() {
  Settle();
  if (thread.valid()) thread.wait();
}

void LayerSnapshot::Settle() const {
  if (!work) return;
  work->Run();
  work->Wait();
}

QImage LayerSnapshot::Image() const {
  Settle();
  return copy;
}

}  // namespace app
