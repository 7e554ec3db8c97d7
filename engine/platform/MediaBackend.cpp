#include "engine/platform/MediaBackend.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtGlobal>

namespace engine::platform {

void MediaBackend::Choose() {
  // Qt 6.4 asks for its backend once, with the first player or device query. Its GStreamer
  // backend needs plugins Debian leaves out and fails without a sound service; ffmpeg decodes
  // everything our backend serves (MPEG audio, H.264 video) on its own.
  static const bool chosen = [] {
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return true;
  }();
  (void)chosen;
}

bool MediaBackend::HasAudioOutput() {
  Choose();
  return !QMediaDevices::defaultAudioOutput().isNull();
}

}  // namespace engine::platform
