#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace server {

// Turns generated sound and pictures into real media files with the command-line encoders found
// on the machine: LAME for MPEG audio, ffmpeg for H.264 video in MP4. Each file is written
// under a temporary name and moved into place only when the encoder succeeded, and every run is
// bounded in time, so a broken encoder leaves nothing half-written and never hangs the start.
class MediaEncoders {
 public:
  static bool HasMp3Encoder();
  static bool HasVideoEncoder();
  static bool EncodeMp3(const QByteArray& wav, const QString& title, const QString& outPath, QString* error);
  static bool EncodeMp4(const QList<QImage>& frames, int framesPerSecond, const QString& outPath, QString* error);
};

}  // namespace server
