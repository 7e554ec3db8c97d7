#pragma once

#include "server/ServerContext.h"
#include "server/http/ApiResponse.h"
#include "server/http/RequestBody.h"

#include <QString>

#include <variant>

namespace server {

struct PhotoFiles {
  QString original;
  QString large;
  QString small;
};

// Checks an uploaded profile photo (a real image within the size and edge limits, measured
// before it is decoded) and writes it with its large and small previews under media/profiles/.
class ProfilePhoto {
 public:
  static constexpr int kLargeEdge = 1024;
  static constexpr int kSmallEdge = 256;
  // Paths relative to the media folder, or the 400 answer to send.
  static std::variant<PhotoFiles, ApiResponse> Store(const ServerContext& context, qint64 userId,
                                                     const UploadedFile& upload);
};

}  // namespace server
