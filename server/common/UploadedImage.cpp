/*
 * Checks an uploaded picture in order of cost, from byte count through format and declared size to
 * the full decode, and stops at the first refusal. It also writes images as PNG through a
 * temporary file.
 */
#include "server/common/UploadedImage.h"

#include "server/http/FieldErrors.h"

#include <QBuffer>
#include <QImageReader>
#include <QSaveFile>

namespace server {

std::variant<QImage, ApiResponse> UploadedImage::Decode(const ServerConfig& config, const UploadedFile& upload,
                                                        const Rules& rules) {
  if (upload.data.isEmpty()) return Refusal(QStringLiteral("The submitted file is empty."));
  if (upload.data.size() > config.maxPhotoBytes)
    return Refusal(QStringLiteral("The file is too large; the limit is %1 MB.").arg(config.maxPhotoBytes / (1024 * 1024)));
  QByteArray data = upload.data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!reader.canRead() || (!rules.format.isEmpty() && reader.format() != rules.format)) return Refusal(rules.invalidText);
  const QSize declared = reader.size();
  const int edge = config.maxPhotoEdge;
  const QString tooLarge = QStringLiteral("The image may be at most %1 × %1 pixels.").arg(edge);
  // Not every format declares its size up front; an invalid size passes here and is caught by the
  // check on the decoded image.
  if (declared.isValid() && (declared.width() > edge || declared.height() > edge)) return Refusal(tooLarge);
  // Applying the stored orientation may swap width and height, which the limit allows for by being
  // the same for both.
  if (rules.orientation == Rules::Orientation::FromMetadata) reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) return Refusal(rules.invalidText);
  if (image.width() > edge || image.height() > edge) return Refusal(tooLarge);
  return image;
}

ApiResponse UploadedImage::Refusal(const QString& message) {
  FieldErrors errors;
  errors.Add(QStringLiteral("file"), message);
  return errors.ToResponse();
}

bool UploadedImage::WritePng(const QString& path, const QImage& image) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&file, "PNG")) {
    file.cancelWriting();
    return false;
  }
  // The file appears under its real name at commit, so a failure there must also count as a failed
  // write.
  return file.commit();
}

}  // namespace server
