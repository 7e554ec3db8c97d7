#pragma once

#include "server/http/ApiRequest.h"
#include "server/http/FieldErrors.h"
#include "server/http/RequestBody.h"

#include <QString>

#include <optional>

namespace server {

// Whole numbers from a request body: a JSON number (as the vote call sends "image_id") or the
// text of a form field (as multipart uploads send "challenge_id").
class BodyNumbers {
 public:
  enum class Need { Required, Optional };
  static std::optional<qint64> Int(const ApiRequest& request, const RequestBody& body, const QString& key,
                                   FieldErrors& errors, Need need = Need::Required);
};

}  // namespace server
