/*
 * Rebuilds the music rows on request and moves the playing mark between them. MakeAndShowMusic
 * empties the list and asks the manager for tracks; when they arrive, BuildRows makes a cell for
 * each one, skipping those that cannot be instantiated.
 */
#include "app/media/VornMusicPlayerUI.h"

#include "app/media/VornMusicCellUI.h"
#include "app/media/VornMusicManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Instantiate.h"

namespace app {

VornMusicPlayerUI::VornMusicPlayerUI(QObject* parent) : Component(parent) { current = this; }

VornMusicPlayerUI::~VornMusicPlayerUI() {
  // If bar B was made after bar A, destroying A leaves the pointer at B.
  if (current == this) current = nullptr;
}

QList<VornMusicCellUI*> VornMusicPlayerUI::AllMusicCells() const {
  QList<VornMusicCellUI*> cells;
  for (const auto& cell : allMusicCells)
    if (cell) cells << cell.data();
  return cells;
}

void VornMusicPlayerUI::MakeAndShowMusic() {
  for (const auto& row : rows) engine::ui::Discard(row);
  rows.clear();
  allMusicCells.clear();
  VornMusicManager* music = VornMusicManager::Instance();
  loading = music != nullptr;
  emit rowsChanged();
  if (!music) return;
  // The answer may come after this object is destroyed; the guarded pointer then reads null and
  // the callback leaves.
  QPointer<VornMusicPlayerUI> self = this;
  music->GetAllMusicTracks([self](bool ok) {
    if (!self) return;
    self->loading = false;
    if (ok) self->BuildRows();
    else emit self->rowsChanged();
  });
}

void VornMusicPlayerUI::BuildRows() {
  VornMusicManager* music = VornMusicManager::Instance();
  if (!music || !cellTemplate || !scrollRect) return;
  for (const Track& track : music->Library().music.results) {
    auto made = engine::ui::Instantiate<VornMusicCellUI>(*cellTemplate, *scrollRect);
    if (!made) {
      engine::Log::Error(QStringLiteral("music bar: no row for %1: %2").arg(track.name, made.error));
      continue;
    }
    made.object->InitCell(track);
    allMusicCells << made.object;
    rows << made.item;
  }
  emit rowsChanged();
}

void VornMusicPlayerUI::SwitchToggleToMusic(int trackId) {
  // With rows 3, 5 and 8, passing 5 marks the second row and clears the others; an id without a
  // row clears them all.
  for (const auto& cell : allMusicCells)
    if (cell) cell->ShowPlaying(cell->GetTrack().id == trackId);
}

}  // namespace app
