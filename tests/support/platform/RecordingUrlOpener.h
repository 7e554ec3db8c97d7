#pragma once

#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine::platform {

// The test double: keeps every address asked for and refuses the same ones as the real opener.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const QUrl& address, QString* error = nullptr) override {
    opened.push_back(address);
    if (IsAllowed(address)) return true;
    if (error) *error = QStringLiteral("refused");
    return false;
  }
  const std::vector<QUrl>& Opened() const { return opened; }

 private:
  std::vector<QUrl> opened;
};

}  // namespace engine::platform
