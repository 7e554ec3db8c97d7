/*
 * Plays one in-memory clip through Qt's media player and tracks it in a four-value state that
 * decides which player signals count. With an audio device the player keeps time itself; without
 * one, a routine on the frame clock measures out the clip's length. Play() sets up the stream and
 * enters Preparing, then OnStatus() moves on to Playing once the media has loaded. Errors and the
 * end of a clip that does not loop lead back through Stop(), while going away and coming back pass
 * through HoldSound() and OnApplicationState().
 */
#include "engine/platform/AudioSource.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/MediaBackend.h"

namespace engine::platform {

AudioSource::AudioSource(QObject* parent)
    : Component(parent), output(MediaBackend::HasAudioOutput() ? Output::Device : Output::Silent) {
  player = std::make_unique<QMediaPlayer>();
  // Without an output device Qt's player neither sounds nor keeps time; it still decodes, and
  // the frame clock stands in for the sound card.
  if (output == Output::Device) {
    audioOutput = std::make_unique<QAudioOutput>();
    player->setAudioOutput(audioOutput.get());
  }
  connect(player.get(), &QMediaPlayer::mediaStatusChanged, this, &AudioSource::OnStatus);
  connect(player.get(), &QMediaPlayer::errorOccurred, this, &AudioSource::OnError);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, &AudioSource::OnApplicationState);
    away = app->applicationState() == Qt::ApplicationHidden || app->applicationState() == Qt::ApplicationSuspended;
  }
}

// Dropping the player first means that it goes while the clip, the state and the other members
// declared after it still exist.
AudioSource::~AudioSource() { player.reset(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetClip(const QByteArray& bytes, const QString& name) {
  Stop();
  clip = bytes;
  clipName = name;
}

void AudioSource::Play() {
  Stop();
  error.clear();
  if (clip.isEmpty()) {
    error = QStringLiteral("no clip to play");
    return;
  }
  // The decoder reads the stream on threads of its own: it gets bytes of its own (shared, never
  // changed), and the old stream goes only after the player has let go of it.
  auto next = std::make_unique<QBuffer>();
  next->setData(clip);
  next->open(QIODevice::ReadOnly);
  // This must come before the source is set: OnStatus() and OnError() ignore what the player
  // reports while the state is Stopped, so an immediate failure would go unnoticed.
  SetState(State::Preparing);
  player->setSourceDevice(next.get(), QUrl(clipName));
  stream = std::move(next);
  if (state != State::Preparing) return;  // it failed to open at once
  if (away) {
    heldAt = 0;
    SetState(State::Suspended);
    return;
  }
  if (output == Output::Device) player->play();
  else if (player->mediaStatus() == QMediaPlayer::LoadedMedia) StartSound(0);
}

void AudioSource::Stop() {
  if (silentClock) StopRoutine(silentClock);
  silentClock = 0;
  if (player->playbackState() != QMediaPlayer::StoppedState) player->stop();
  SetState(State::Stopped);
}

void AudioSource::SetVolume(double value) {
  value = std::clamp(value, 0.0, 1.0);
  if (value == volume) return;
  volume = value;
  if (audioOutput) audioOutput->setVolume(float(volume));
  emit volumeChanged();
}

void AudioSource::SetLooping(bool value) {
  if (value == loop) return;
  loop = value;
  // The silent clock needs no call here, as SilentPlayback() reads the flag at the end of each
  // pass.
  if (output == Output::Device) player->setLoops(loop ? QMediaPlayer::Infinite : 1);
  emit loopChanged();
}

// The player counts in milliseconds, so 2500 gives 2.5; a negative duration counts as 0.
double AudioSource::Length() const { return std::max<qint64>(player->duration(), 0) / 1000.0; }

double AudioSource::Time() const {
  if (output == Output::Device) return player->position() / 1000.0;
  if (state == State::Playing) return std::min(ClockTime() - silentStart, Length());
  if (state == State::Suspended) return heldAt;
  return 0;
}

double AudioSource::ClockTime() const { return Loop() ? Loop()->GetClock().Time() : 0; }

void AudioSource::SetState(State value) {
  if (value == state) return;
  state = value;
  emit stateChanged();
}

void AudioSource::OnStatus(QMediaPlayer::MediaStatus status) {
  switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
      // A clip can report both loaded and buffered; only the first finds Preparing, so the sound
      // does not start twice.
      if (state != State::Preparing) return;
      if (away) {
        HoldSound();
        return;
      }
      if (output == Output::Device) SetState(State::Playing);
      else StartSound(0);
      return;
    case QMediaPlayer::EndOfMedia:
      if (output == Output::Device && state == State::Playing && !loop) Stop();
      return;
    case QMediaPlayer::InvalidMedia:
      if (state != State::Stopped) OnError(QMediaPlayer::FormatError, QStringLiteral("not a clip that decodes"));
      return;
    default:
      return;
  }
}

// Bad media may arrive as a status and as an error. The first report ends in Stop(), so the second
// finds Stopped and `failed` is emitted once. Stop() leaves the error text in place and runs
// before the signal, so a listener already sees a stopped source.
void AudioSource::OnError(QMediaPlayer::Error, const QString& text) {
  if (state == State::Stopped) return;
  error = text.isEmpty() ? QStringLiteral("the clip does not play") : text;
  Log::Warning(QStringLiteral("audio: %1 does not play: %2").arg(clipName, error));
  Stop();
  emit failed(error);
}

void AudioSource::OnApplicationState(Qt::ApplicationState appState) {
  const bool nowAway = appState == Qt::ApplicationHidden || appState == Qt::ApplicationSuspended;
  if (nowAway == away) return;
  away = nowAway;
  if (away) {
    HoldSound();
    return;
  }
  if (state != State::Suspended) return;
  if (output == Output::Device) {
    player->play();
    // Back in Preparing, a clip that is still loading gets its move to Playing from OnStatus().
    SetState(player->mediaStatus() == QMediaPlayer::LoadingMedia ? State::Preparing : State::Playing);
  } else if (Length() > 0) {
    StartSound(heldAt);
  } else {
    SetState(State::Preparing);
  }
}

void AudioSource::HoldSound() {
  if (state != State::Playing && state != State::Preparing) return;
  // The position has to be read before the state changes, since Time() works it out from the
  // silent clock only while Playing.
  heldAt = state == State::Playing ? Time() : 0;
  if (silentClock) StopRoutine(silentClock);
  silentClock = 0;
  if (output == Output::Device) player->pause();
  SetState(State::Suspended);
}

void AudioSource::StartSound(double from) {
  SetState(State::Playing);
  if (output == Output::Device) return;
  // Backdating the start makes Time() continue from `from`: at clock time 30 with `from` 4 the
  // start is 26, and Time() gives 4.
  silentStart = ClockTime() - from;
  silentClock = StartRoutine(SilentPlayback(from));
}

engine::Routine AudioSource::SilentPlayback(double from) {
  const double length = Length();
  // A clip whose length the decoder could not tell plays until it is stopped.
  if (length <= 0) co_return;
  // Only the first pass is shortened: a 10 second clip resumed at 4 waits 6 seconds, and later
  // loops wait the full 10.
  co_await Seconds{length - from};
  while (loop) {
    silentStart = ClockTime();
    co_await Seconds{length};
  }
  // Cleared first so that Stop() does not try to stop the routine it is being called from.
  silentClock = 0;
  Stop();
}

}  // namespace engine::platform
