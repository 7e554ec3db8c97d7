#pragma once

#include <QString>
#include <optional>

#include "app/core/BackendRecords.h"

namespace engine {
class WebRequest;
}

namespace app {

// How a failed backend request becomes what the user is told. Success is status 200 and
// nothing else; anything else, or no answer, is a failure whose body may be a VornHttpError.
class FailureReport {
 public:
  static bool Succeeded(const engine::WebRequest& request);
  // The error record of the answer; none without an answer or when the body is not one.
  static std::optional<VornHttpError> ErrorRecord(const engine::WebRequest& request);
  // GetError() of the record, or none.
  static std::optional<QString> Message(const engine::WebRequest& request);
  // Writes the failure to the console and shows the popup with the message and a single "OK"
  // (the no-connection text when there is no message). Returns false, for the caller to pass on.
  static bool Show(const engine::WebRequest& request);
};

}  // namespace app
