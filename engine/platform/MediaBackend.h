#pragma once

namespace engine::platform {

// The media framework's choices for this machine: the decoding backend (Qt's ffmpeg one, unless
// QT_MEDIA_BACKEND names another) and whether there is an audio output at all.
class MediaBackend {
 public:
  // Picks the backend; must run before the first player is made, and is cheap after that.
  static void Choose();
  // False on a machine with no sound device or sound service (a headless server, a test run).
  static bool HasAudioOutput();
};

}  // namespace engine::platform
