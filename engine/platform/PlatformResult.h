#pragma once

#include <QString>

namespace engine::platform {

// What a platform service reports back: success, or failure with a full message for the user.
struct PlatformResult {
  bool succeeded = false;
  QString error;

  static PlatformResult Success() { return {true, {}}; }
  static PlatformResult Failure(const QString& message) { return {false, message}; }
};

}  // namespace engine::platform
