#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "app/media/MediaRecords.h"
#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"

namespace app {

// One row of the music bar: the track's name, play and stop buttons, and a bar that fills while
// the track downloads.
class VornMusicCellUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* stopButton MEMBER stopButton)
  Q_PROPERTY(QObject* playButton MEMBER playButton)
  Q_PROPERTY(QObject* songTitle MEMBER songTitle)
  Q_PROPERTY(QObject* fillProgressBar MEMBER fillProgressBar)
  // How much of the track has arrived, 0 to 1: the bar fills to it.
  Q_PROPERTY(double downloadProgress READ DownloadProgress NOTIFY downloadProgressChanged)

 public:
  using Component::Component;

  void InitCell(const Track& value);
  Q_INVOKABLE void PlayButtonPressed();
  void DoPlayButtonAction();
  Q_INVOKABLE void StopButtonPressed();
  // Shows the stop button and hides play, or the reverse.
  void ShowPlaying(bool playing);

  const Track& GetTrack() const { return track; }
  engine::WebRequest* Request() const { return request; }
  double DownloadProgress() const { return downloadProgress; }

 signals:
  void downloadProgressChanged();

 private:
  engine::Routine CheckAndFillProgressBar();
  void SetDownloadProgress(double amount);

  QPointer<QObject> stopButton;
  QPointer<QObject> playButton;
  QPointer<QObject> songTitle;
  QPointer<QObject> fillProgressBar;
  Track track;
  QPointer<engine::WebRequest> request;
  RoutineId progress = 0;
  double downloadProgress = 0;
};

}  // namespace app
