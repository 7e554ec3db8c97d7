#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QMediaPlayer>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <memory>

#include "engine/core/Component.h"

class QVideoSink;
class QVideoFrame;

namespace engine::platform {

// Plays a video file into a picture item (`target`, a SpriteImage), one decoded frame after the
// other, so it shows on every scene-graph backend, the software one included. Prepare() opens
// the file; `prepared` follows once it decodes, or `failed` when it does not.
class VideoPlayer : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* target READ Target WRITE SetTarget NOTIFY targetChanged)
  Q_PROPERTY(bool loop READ IsLooping WRITE SetLooping NOTIFY loopChanged)
  Q_PROPERTY(bool isPrepared READ IsPrepared NOTIFY stateChanged)
  Q_PROPERTY(bool isPlaying READ IsPlaying NOTIFY stateChanged)

 public:
  explicit VideoPlayer(QObject* parent = nullptr);
  ~VideoPlayer() override;

  // The address to play: a local file path or a file: URL. Setting it stops what was playing.
  void SetUrl(const QString& url);
  QString Url() const { return url; }
  void Prepare();
  Q_INVOKABLE void Play();
  Q_INVOKABLE void Stop();

  bool IsPrepared() const { return isPrepared; }
  bool IsPlaying() const { return isPlaying; }
  QQuickItem* Target() const { return target; }
  void SetTarget(QQuickItem* item);
  bool IsLooping() const { return loop; }
  void SetLooping(bool value);
  // The last frame shown (null before the first); frames shown since the last Prepare().
  QImage LastFrame() const { return lastFrame; }
  int FramesShown() const { return framesShown; }
  QString Error() const { return error; }

 signals:
  void targetChanged();
  void loopChanged();
  void stateChanged();
  void prepared(const QString& url);
  void failed(const QString& reason);
  void frameShown();

 protected:
  void OnDestroy() override;

 private:
  void OnStatus(QMediaPlayer::MediaStatus status);
  void OnError(QMediaPlayer::Error code, const QString& text);
  void OnFrame(const QVideoFrame& frame);
  void SetFlags(bool preparedNow, bool playingNow);

  std::unique_ptr<QVideoSink> sink;
  std::unique_ptr<QMediaPlayer> player;
  QPointer<QQuickItem> target;
  QString url;
  QString error;
  QImage lastFrame;
  int framesShown = 0;
  bool loop = true;
  bool isPrepared = false;
  bool isPlaying = false;
  bool preparing = false;
};

}  // namespace engine::platform
