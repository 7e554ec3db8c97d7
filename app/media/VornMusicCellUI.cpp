/*
 * Drives one row of the music bar: a press on play asks VornMusicManager for the track, and a
 * routine then follows the download frame by frame. The manager hands the download over through a
 * callback, and the row keeps it only as a guarded pointer, since the next play deletes it. Where
 * the manager or the player bar does not exist, that step is skipped.
 */
#include "app/media/VornMusicCellUI.h"

#include "app/media/VornMusicManager.h"
#include "app/media/VornMusicPlayerUI.h"
#include <QQuickItem>

#include "engine/ui/TextRef.h"

namespace app {

namespace {

void Show(QObject* item, bool shown) {
  if (auto* quick = qobject_cast<QQuickItem*>(item)) quick->setVisible(shown);
}

}  // namespace

void VornMusicCellUI::InitCell(const Track& value) {
  track = value;
  engine::ui::TextRef(songTitle).SetPlainText(track.name);
  const VornMusicManager* music = VornMusicManager::Instance();
  const std::optional<int> playing = music ? music->GetCurrentlyPlayedTrackId() : std::nullopt;
  ShowPlaying(playing && *playing == track.id);
  Show(fillProgressBar, false);
}

void VornMusicCellUI::ShowPlaying(bool playing) {
  Show(stopButton, playing);
  Show(playButton, !playing);
}

void VornMusicCellUI::SetDownloadProgress(double amount) {
  // Both sides are raised by 1 because qFuzzyCompare is of no use around 0, where the progress
  // starts.
  if (qFuzzyCompare(amount + 1, downloadProgress + 1)) return;
  downloadProgress = amount;
  emit downloadProgressChanged();
}

void VornMusicCellUI::PlayButtonPressed() { DoPlayButtonAction(); }

void VornMusicCellUI::DoPlayButtonAction() {
  ShowPlaying(true);
  if (VornMusicManager* music = VornMusicManager::Instance()) {
    QPointer<VornMusicCellUI> self = this;
    music->PlayTrackWithId(track.id, [self](engine::WebRequest* download) {
      if (!self || !download) return;
      self->request = download;
      if (self->progress) self->StopRoutine(self->progress);
      self->progress = self->StartRoutine(self->CheckAndFillProgressBar());
    });
  }
  if (VornMusicPlayerUI* bar = VornMusicPlayerUI::instance()) bar->SwitchToggleToMusic(track.id);
}

void VornMusicCellUI::StopButtonPressed() {
  if (VornMusicManager* music = VornMusicManager::Instance()) music->StopCurrentTrack();
  ShowPlaying(false);
}

engine::Routine VornMusicCellUI::CheckAndFillProgressBar() {
  for (;;) {
    // Waiting before the first look lets the caller store the routine's id in `progress` before
    // the end of this routine can clear it.
    co_await engine::NextFrame{};
    const bool done = !request || request->IsDone();
    SetDownloadProgress(request ? request->DownloadProgress() : 1.0);
    Show(fillProgressBar, !done);
    if (done) break;
  }
  progress = 0;
}

}  // namespace app
