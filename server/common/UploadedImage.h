#pragma once

#include "server/ServerConfig.h"
#include "server/http/ApiResponse.h"
#include "server/http/RequestBody.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>

namespace server {

// A picture a user uploads (a profile photo, an artwork, a challenge entry) and the PNG files
// made from it. Decoding keeps to the photo limits of the configuration and reads the size the
// file's header declares before decoding it, so a small file that claims a huge picture is
// refused without allocating it. Every refusal is the 400 answer about the `file` field.
class UploadedImage {
 public:
  struct Rules {
    QByteArray format;    // the one format accepted ("png"), or empty for any image Qt reads
    QString invalidText;  // the refusal of a file that is not such an image
    enum class Orientation { AsStored, FromMetadata } orientation = Orientation::AsStored;
  };
  static std::variant<QImage, ApiResponse> Decode(const ServerConfig& config, const UploadedFile& upload,
                                                  const Rules& rules);
  static ApiResponse Refusal(const QString& message);
  // Writes under a temporary name and moves it into place, so a failed write leaves no
  // half-written picture behind.
  static bool WritePng(const QString& path, const QImage& image);
};

}  // namespace server
