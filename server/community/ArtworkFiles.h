#pragma once

#include "server/ServerContext.h"
#include "server/http/ApiResponse.h"
#include "server/http/FieldErrors.h"
#include "server/http/RequestBody.h"

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace server {

// The picture files of a published artwork or challenge entry: the original PNG and previews of
// 256, 512 and 1024 pixels on the longer side, named from one stem ("gallery/3/ab12cd" gives
// "gallery/3/ab12cd.png", "..._256.png", ...). The size word of a list address chooses which of
// them a record's `preview_sd`, `preview_hd` and `preview` point at.
class ArtworkFiles {
 public:
  enum class Size { Small, Medium, Big };
  static std::optional<Size> SizeFromWord(const QString& word);
  // The optional `size` word of an upload, which chooses the previews of the record answered;
  // small when absent, and an unknown word is recorded in `errors`.
  static Size SizeField(const RequestBody& body, FieldErrors& errors);

  // The uploaded file as an image: it must be a PNG within the photo limits (bytes and edge),
  // measured from its header before it is decoded; otherwise the 400 answer.
  static std::variant<QImage, ApiResponse> ReadUpload(const ServerContext& context, const UploadedFile* upload);
  // Writes the original and its previews under `folder` (relative to the media folder) and
  // answers the stem, or nullopt when a file cannot be written (nothing is left behind).
  static std::optional<QString> Write(const ServerContext& context, const QString& folder, const QImage& image);
  static void Remove(const ServerContext& context, const QString& stem);
  // Reads the upload, writes its files under `folder` and stores its row through `store`, which
  // is given the stem and answers the row's id; when the row cannot be stored the files go
  // again. Answers the id, or the 400 or 500 answer to send.
  static std::variant<qint64, ApiResponse> StoreUpload(const ServerContext& context, const UploadedFile* upload,
                                                       const QString& folder,
                                                       const std::function<std::optional<qint64>(const QString& stem)>& store);

  // Sets `preview_sd`, `preview_hd`, `preview`, `preview_hdr` and `file` of a record.
  static void AddPreviews(const ServerContext& context, const QString& stem, Size size, QJsonObject& record);
};

}  // namespace server
