#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QMediaPlayer>
#include <QString>
#include <memory>

#include "engine/core/Component.h"

class QAudioOutput;
class QBuffer;

namespace engine::platform {

// Plays one clip (MPEG or WAV audio held in memory) with a volume and a loop switch. On a machine
// with no audio output the clip is still decoded and "plays" silently for its length on the frame
// clock, so whatever follows the source's state behaves the same with or without a sound card.
// Nothing plays while the app is hidden or suspended; a clip that was playing goes on when the
// app comes back.
class AudioSource : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double volume READ Volume WRITE SetVolume NOTIFY volumeChanged)
  Q_PROPERTY(bool loop READ IsLooping WRITE SetLooping NOTIFY loopChanged)
  Q_PROPERTY(bool isPlaying READ IsPlaying NOTIFY stateChanged)

 public:
  enum class Output { Device, Silent };
  // Preparing: the clip is being decoded; Suspended: held while the app is away.
  enum class State { Stopped, Preparing, Playing, Suspended };

  explicit AudioSource(QObject* parent = nullptr);
  ~AudioSource() override;

  // Replaces the clip (stopping the one playing); `name` hints the format ("clip.mp3", "click.wav").
  void SetClip(const QByteArray& clip, const QString& name = QStringLiteral("clip.mp3"));
  const QByteArray& Clip() const { return clip; }

  Q_INVOKABLE void Play();
  Q_INVOKABLE void Stop();

  // From Play() until Stop(), a failure, or the end of a clip that does not loop; a clip held
  // while the app is away still counts as playing.
  bool IsPlaying() const { return state != State::Stopped; }
  State GetState() const { return state; }
  Output GetOutput() const { return output; }
  double Volume() const { return volume; }
  void SetVolume(double value);
  bool IsLooping() const { return loop; }
  void SetLooping(bool value);
  // Seconds into the clip, and its length once decoded (0 before).
  double Time() const;
  double Length() const;
  // Why the last clip did not play; empty when it did.
  QString Error() const { return error; }

 signals:
  void volumeChanged();
  void loopChanged();
  void stateChanged();
  // The clip could not be decoded or played; the source has stopped.
  void failed(const QString& reason);

 protected:
  void OnDestroy() override;

 private:
  void SetState(State value);
  void OnStatus(QMediaPlayer::MediaStatus status);
  void OnError(QMediaPlayer::Error code, const QString& text);
  void OnApplicationState(Qt::ApplicationState appState);
  void StartSound(double from);
  void HoldSound();
  engine::Routine SilentPlayback(double from);
  double ClockTime() const;

  // The player goes first, while the stream it reads and the output it feeds still exist.
  std::unique_ptr<QBuffer> stream;
  std::unique_ptr<QAudioOutput> audioOutput;
  std::unique_ptr<QMediaPlayer> player;
  QByteArray clip;
  QString clipName;
  Output output;
  State state = State::Stopped;
  double volume = 1.0;
  bool loop = false;
  bool away = false;
  QString error;
  // Silent output: the clock time the clip's start corresponds to, and where it was held.
  double silentStart = 0;
  double heldAt = 0;
  RoutineId silentClock = 0;
};

}  // namespace engine::platform
