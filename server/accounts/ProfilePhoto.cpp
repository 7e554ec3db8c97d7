#include "server/accounts/ProfilePhoto.h"

#include "server/accounts/TokenAuth.h"
#include "server/http/FieldErrors.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

namespace server {

namespace {

ApiResponse FileError(const QString& message) {
  FieldErrors errors;
  errors.Add(QStringLiteral("file"), message);
  return errors.ToResponse();
}

bool WritePng(const QString& path, const QImage& image) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&file, "PNG")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

std::variant<PhotoFiles, ApiResponse> ProfilePhoto::Store(const ServerContext& context, qint64 userId,
                                                          const UploadedFile& upload) {
  const ServerConfig& config = context.config;
  if (upload.data.isEmpty()) return FileError(QStringLiteral("The submitted file is empty."));
  if (upload.data.size() > config.maxPhotoBytes)
    return FileError(QStringLiteral("The file is too large; the limit is %1 MB.").arg(config.maxPhotoBytes / (1024 * 1024)));

  QByteArray data = upload.data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QString invalid = QStringLiteral(
      "Upload a valid image. The file you uploaded was either not an image or a corrupted image.");
  if (!reader.canRead()) return FileError(invalid);
  // The header's size is checked before decoding, so a small file that claims a huge picture
  // is refused without allocating it.
  const QSize declared = reader.size();
  const int edge = config.maxPhotoEdge;
  if (declared.isValid() && (declared.width() > edge || declared.height() > edge))
    return FileError(QStringLiteral("The image may be at most %1 × %1 pixels.").arg(edge));
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) return FileError(invalid);
  if (image.width() > edge || image.height() > edge)
    return FileError(QStringLiteral("The image may be at most %1 × %1 pixels.").arg(edge));

  // A fresh name per upload, so clients that cache images by address see the new photo.
  const QString folder = QStringLiteral("profiles/%1").arg(userId);
  const QString stem = folder + QLatin1Char('/') + TokenAuth::RandomKey(8);
  PhotoFiles files{stem + QStringLiteral(".png"), stem + QStringLiteral("_hd.png"), stem + QStringLiteral("_sd.png")};
  QDir media(context.mediaRoot);
  if (!media.mkpath(folder)) return ApiResponse::ServerError();
  auto preview = [&image](int size) {
    if (image.width() <= size && image.height() <= size) return image;
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  };
  if (!WritePng(media.filePath(files.original), image) || !WritePng(media.filePath(files.large), preview(kLargeEdge)) ||
      !WritePng(media.filePath(files.small), preview(kSmallEdge))) {
    for (const QString& path : {files.original, files.large, files.small}) QFile::remove(media.filePath(path));
    return ApiResponse::ServerError();
  }
  return files;
}

}  // namespace server
