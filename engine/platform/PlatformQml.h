#pragma once

#include <QUrl>

namespace engine::platform {

// Where the platform layer's own QML views (the in-app system dialog, advert placeholders) live.
class PlatformQml {
 public:
  static QUrl Url(const char* viewName);
};

}  // namespace engine::platform
