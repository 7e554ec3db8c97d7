/*
 * Keeps commands in a deque with active as the boundary: those below it are applied, those from it
 * on can be redone. Undo and Redo move the boundary by one and call Swap on the command crossed,
 * so one command serves both directions.
 */
#include "app/coloring/UndoHistory.h"

#include <algorithm>

namespace app {

UndoHistory::UndoHistory(int size) : size(std::max(1, size)) {}

void UndoHistory::SetSize(int newSize) {
  size = std::max(1, newSize);
  Trim();
}

void UndoHistory::Add(SnapshotCommand command) {
  if (command.IsEmpty()) return;
  command.Seal();
  // With 10 commands and active at 7, the 3 undone ones go and the new one becomes the eighth.
  commands.erase(commands.begin() + active, commands.end());
  commands.push_back(std::move(command));
  active = int(commands.size());
  Trim();
}

void UndoHistory::Trim() {
  while (int(commands.size()) > size) {
    commands.pop_front();
    active = std::max(0, active - 1);
  }
}

QRect UndoHistory::Undo(QImage& layer) {
  if (!CanUndo()) return {};
  return commands[size_t(--active)].Swap(layer);
}

QRect UndoHistory::Redo(QImage& layer) {
  if (!CanRedo()) return {};
  return commands[size_t(active++)].Swap(layer);
}

void UndoHistory::Clear() {
  commands.clear();
  active = 0;
}

size_t UndoHistory::MemoryBytes() const {
  size_t total = 0;
  for (const SnapshotCommand& command : commands) total += command.MemoryBytes();
  return total;
}

}  // namespace app
