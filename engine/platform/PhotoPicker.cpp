/*
 * Turns an image file into a thumbnail texture within a square limit. Arguments are checked first,
 * then the file is decoded, scaled and wrapped in a texture. Each failure puts its message into
 * the result and returns.
 */
#include "engine/platform/PhotoPicker.h"

#include <QFileInfo>
#include <QImageReader>

namespace engine::platform {

PickResult PhotoPicker::LoadThumbnail(const QString& path, int maxPixels) {
  PickResult result;
  if (maxPixels <= 0) {
    result.error = QStringLiteral("The thumbnail size must be a positive number of pixels.");
    return result;
  }
  if (!QFileInfo(path).isFile()) {
    result.error = QStringLiteral("The file %1 does not exist.").arg(path);
    return result;
  }
  QImageReader reader(path);
  reader.setAutoTransform(true);
  // The size read here is taken before any rotation stored in the photo, but a square limit holds
  // either way round. With maxPixels 512, a 4000x3000 photo is decoded at 512x384.
  const QSize size = reader.size();
  // Decoding straight to the small size keeps a huge photo from ever being held at full size.
  if (size.isValid() && (size.width() > maxPixels || size.height() > maxPixels))
    reader.setScaledSize(size.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio));
  QImage image = reader.read();
  if (image.isNull()) {
    result.error = QStringLiteral("The file %1 could not be read as an image: %2.").arg(path, reader.errorString());
    return result;
  }
  // Catches images whose size could not be read before decoding.
  if (image.width() > maxPixels || image.height() > maxPixels)
    image = image.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  result.thumbnail = engine::Texture(image);
  result.succeeded = !result.thumbnail.IsNull();
  if (!result.succeeded) result.error = QStringLiteral("The image %1 is too large.").arg(path);
  return result;
}

}  // namespace engine::platform
