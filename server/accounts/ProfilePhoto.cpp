/*
 * Decodes an upload and writes it as three PNG files, the full image and two previews, under a
 * folder named after the user's id. The caller gets paths only when all three were written;
 * otherwise it gets the answer to send. The database is not touched here, so recording the new
 * paths is up to the caller.
 */
#include "server/accounts/ProfilePhoto.h"

#include "server/accounts/TokenAuth.h"
#include "server/common/UploadedImage.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace server {

std::variant<PhotoFiles, ApiResponse> ProfilePhoto::Store(const ServerContext& context, qint64 userId,
                                                          const UploadedFile& upload) {
  // Photos from phone cameras are often stored sideways with an orientation tag; the previews
  // show them upright.
  static const UploadedImage::Rules rules{
      {},
      QStringLiteral("Upload a valid image. The file you uploaded was either not an image or a corrupted image."),
      UploadedImage::Rules::Orientation::FromMetadata};
  auto decoded = UploadedImage::Decode(context.config, upload, rules);
  if (auto* refusal = std::get_if<ApiResponse>(&decoded)) return *refusal;
  const QImage& image = std::get<QImage>(decoded);

  // A fresh name per upload, so clients that cache images by address see the new photo.
  const QString folder = QStringLiteral("profiles/%1").arg(userId);
  // Eight random bytes become sixteen hex digits, so the stem for user 7 is "profiles/7/" and
  // those digits, shared by all three files.
  const QString stem = folder + QLatin1Char('/') + TokenAuth::RandomKey(8);
  PhotoFiles files{stem + QStringLiteral(".png"), stem + QStringLiteral("_hd.png"), stem + QStringLiteral("_sd.png")};
  QDir media(context.mediaRoot);
  if (!media.mkpath(folder)) return ApiResponse::ServerError();
  // Shrinks but never enlarges: at size 1024, an image of 4000 x 3000 becomes 1024 x 768, and one
  // of 800 x 600 is kept as it is.
  auto preview = [&image](int size) {
    if (image.width() <= size && image.height() <= size) return image;
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  };
  if (!UploadedImage::WritePng(media.filePath(files.original), image) ||
      !UploadedImage::WritePng(media.filePath(files.large), preview(kLargeEdge)) ||
      !UploadedImage::WritePng(media.filePath(files.small), preview(kSmallEdge))) {
    // The || stops at the first failure, so some of these files may not exist; removing a missing
    // one just fails.
    for (const QString& path : {files.original, files.large, files.small}) QFile::remove(media.filePath(path));
    return ApiResponse::ServerError();
  }
  return files;
}

}  // namespace server
