#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine::platform {

// Hands web and mail addresses to the desktop's default handlers.
class DesktopUrlOpener : public UrlOpener {
 public:
  bool Open(const QUrl& address, QString* error = nullptr) override;
};

}  // namespace engine::platform
