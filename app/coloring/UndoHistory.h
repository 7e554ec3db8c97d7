#pragma once

#include "app/coloring/SnapshotCommand.h"

#include <QImage>
#include <QRect>
#include <deque>

namespace app {

// The canvas's linear undo history. Commands up to the active position are applied; a new
// command drops every undone one after it, and the oldest command goes when the history is full.
class UndoHistory {
 public:
  static constexpr int DefaultSize = 10;

  explicit UndoHistory(int size = DefaultSize);

  // The number of commands kept (at least 1). Shrinking drops the oldest first.
  void SetSize(int size);
  int Size() const { return size; }

  // Adds a completed fill or stroke. A command that touched no pixel adds nothing.
  void Add(SnapshotCommand command);

  bool CanUndo() const { return active > 0; }
  bool CanRedo() const { return active < int(commands.size()); }
  // Each returns the rectangle of the layer that changed, empty when there was no step.
  QRect Undo(QImage& layer);
  QRect Redo(QImage& layer);

  void Clear();
  int Count() const { return int(commands.size()); }
  int ActivePosition() const { return active; }
  size_t MemoryBytes() const;

 private:
  void Trim();

  std::deque<SnapshotCommand> commands;
  int active = 0;
  int size;
};

}  // namespace app
