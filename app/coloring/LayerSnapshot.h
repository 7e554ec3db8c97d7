#pragma once

#include <QImage>
#include <future>
#include <memory>

namespace app {

// A copy of the colour layer made on a thread of its own, for a save to encode while the canvas
// goes on painting. The GUI thread pays neither for the copy nor, later, for the copy-on-write of
// a layer that a queued save still shares. While the copy runs the layer must be neither written
// nor freed: the canvas calls Settle() before it does either.
class LayerSnapshot {
 public:
  // Starts copying `layer`'s pixels. The layer itself is read through its bits, not shared.
  static std::shared_ptr<LayerSnapshot> Start(const QImage& layer);

  LayerSnapshot(const LayerSnapshot&) = delete;
  LayerSnapshot& operator=(const LayerSnapshot&) = delete;
  ~LayerSnapshot();

  // Returns once the copy is done, copying what is left of it itself rather than waiting for a
  // thread that has not got to it (on a busy machine the copying thread may start late); so it
  // never costs more than copying the layer would. Any thread.
  void Settle() const;
  // The copy, once it is done.
  QImage Image() const;

 private:
  struct Work;
  LayerSnapshot() = default;

  QImage copy;
  std::shared_ptr<Work> work;
  std::future<void> thread;
};

}  // namespace app
