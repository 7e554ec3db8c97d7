/*
 * Plays a video through QMediaPlayer into a sink and hands each frame to the target item as a
 * texture. The order of calls is SetUrl, Prepare, a wait for the prepared signal, then Play, which
 * is ignored before that. Stop clears the prepared state as well, so playing again needs another
 * Prepare.
 */
#include "engine/platform/VideoPlayer.h"

#include <QFileInfo>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/MediaBackend.h"
#include "engine/ui/ImageItem.h"

namespace engine::platform {

VideoPlayer::VideoPlayer(QObject* parent) : Component(parent) {
  // Comes before the sink and player are made, as Qt Multimedia settles on its backend when first
  // used.
  MediaBackend::Choose();
  sink = std::make_unique<QVideoSink>();
  player = std::make_unique<QMediaPlayer>();
  player->setVideoSink(sink.get());
  player->setLoops(QMediaPlayer::Infinite);
  connect(player.get(), &QMediaPlayer::mediaStatusChanged, this, &VideoPlayer::OnStatus);
  connect(player.get(), &QMediaPlayer::errorOccurred, this, &VideoPlayer::OnError);
  connect(sink.get(), &QVideoSink::videoFrameChanged, this, &VideoPlayer::OnFrame);
}

// The player goes first, while the sink it delivers to still exists.
VideoPlayer::~VideoPlayer() { player.reset(); }

void VideoPlayer::OnDestroy() { Stop(); }

void VideoPlayer::SetTarget(QQuickItem* item) {
  if (item == target) return;
  target = item;
  emit targetChanged();
}

void VideoPlayer::SetLooping(bool value) {
  if (value == loop) return;
  loop = value;
  player->setLoops(loop ? QMediaPlayer::Infinite : 1);
  emit loopChanged();
}

void VideoPlayer::SetUrl(const QString& address) {
  Stop();
  url = address;
}

void VideoPlayer::Prepare() {
  Stop();
  error.clear();
  framesShown = 0;
  // Only text with "://" is parsed as a URL. A path such as "C:/a.mp4" would otherwise be read as
  // having the scheme "c".
  const QUrl source = url.contains(QLatin1String("://")) ? QUrl(url) : QUrl::fromLocalFile(url);
  if (url.isEmpty() || (source.isLocalFile() && !QFileInfo(source.toLocalFile()).isFile())) {
    OnError(QMediaPlayer::ResourceError, QStringLiteral("no video file at \"%1\"").arg(url));
    return;
  }
  // Set before setSource, which may report a status during the call.
  preparing = true;
  // The player ignores a source equal to the one it has, and would never announce it again.
  player->setSource(QUrl());
  player->setSource(source);
}

void VideoPlayer::Play() {
  if (!isPrepared) return;
  player->play();
  SetFlags(true, true);
}

void VideoPlayer::Stop() {
  preparing = false;
  if (player->playbackState() != QMediaPlayer::StoppedState) player->stop();
  SetFlags(false, false);
}

void VideoPlayer::SetFlags(bool preparedNow, bool playingNow) {
  // Both flags change before the single signal, so a listener sees a consistent pair.
  if (preparedNow == isPrepared && playingNow == isPlaying) return;
  isPrepared = preparedNow;
  isPlaying = playingNow;
  emit stateChanged();
}

void VideoPlayer::OnStatus(QMediaPlayer::MediaStatus status) {
  if (status == QMediaPlayer::InvalidMedia) {
    OnError(QMediaPlayer::FormatError, QStringLiteral("not a video that decodes"));
    return;
  }
  if (!preparing || (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia)) return;
  // Loaded and buffered may both be reported for one source; clearing the flag makes prepared go
  // out once per Prepare.
  preparing = false;
  SetFlags(true, isPlaying);
  emit prepared(url);
}

void VideoPlayer::OnError(QMediaPlayer::Error, const QString& text) {
  error = text.isEmpty() ? QStringLiteral("the video does not play") : text;
  Log::Warning(QStringLiteral("video: %1 does not play: %2").arg(url, error));
  // Stopping first means a handler of failed finds the flags cleared.
  Stop();
  emit failed(error);
}

void VideoPlayer::OnFrame(const QVideoFrame& frame) {
  // A frame that arrives after Stop is dropped and does not replace the last picture.
  if (!isPlaying || !frame.isValid()) return;
  lastFrame = frame.toImage();
  if (lastFrame.isNull()) return;
  ++framesShown;
  // If the target is gone or is not an ImageItem, the frame is still counted and announced.
  if (auto* picture = qobject_cast<engine::ui::ImageItem*>(target.data())) picture->SetTexture(engine::Texture(lastFrame));
  emit frameShown();
}

}  // namespace engine::platform
