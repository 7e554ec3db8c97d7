#include "app/coloring/LayerSnapshot.h"

#include <chrono>
#include <cstring>
#include <system_error>

namespace app {

std::shared_ptr<LayerSnapshot> LayerSnapshot::Start(const QImage& layer) {
  std::shared_ptr<LayerSnapshot> snapshot(new LayerSnapshot);
  if (layer.isNull()) return snapshot;
  // Allocated here, touched there: the page faults of 16 MB happen on the copying thread too.
  snapshot->copy = QImage(layer.size(), layer.format());
  if (snapshot->copy.isNull()) return snapshot;
  uchar* to = snapshot->copy.bits();
  const uchar* from = layer.constBits();
  const size_t bytes = size_t(layer.sizeInBytes());
  try {
    snapshot->done = std::async(std::launch::async, [to, from, bytes] { std::memcpy(to, from, bytes); }).share();
  } catch (const std::system_error&) {
    std::memcpy(to, from, bytes);  // no thread to be had: copied here, as before
  }
  return snapshot;
}

LayerSnapshot::~LayerSnapshot() { Settle(); }

void LayerSnapshot::Settle() const {
  if (done.valid()) done.wait();
}

bool LayerSnapshot::IsSettled() const {
  return !done.valid() || done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QImage LayerSnapshot::Image() const {
  Settle();
  return copy;
}

}  // namespace app
