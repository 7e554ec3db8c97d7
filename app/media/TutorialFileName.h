#pragma once

#include <QString>

namespace app {

// The name of a tutorial's cached video file, made from the tutorial's name (which the backend
// chooses) and its address (the cache key). The name is kept readable but reduced to a plain file
// name: path separators, a drive colon, NUL and other control characters and the characters file
// systems refuse become "_", leading and trailing dots and spaces go (so "." and ".." vanish), it
// is cut to 64 characters, and an empty result becomes "tutorial". A short digest of the address
// follows, so two tutorials of the same name never share or overwrite one file:
// "Your First Fill-1a2b3c4d.mp4".
class TutorialFileName {
 public:
  static constexpr int MaxNameLength = 64;
  static QString For(const QString& name, const QString& address);
};

}  // namespace app
