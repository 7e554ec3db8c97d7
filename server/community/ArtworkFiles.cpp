/*
 * Stores an uploaded PNG as an original plus three previews, and builds the addresses the app
 * loads them from. One stem, the folder and a random name, ties the files together: Write creates
 * them, Remove deletes them, and AddPreviews derives their addresses without looking at the disk.
 * StoreUpload runs the whole path from upload to database row.
 */
#include "server/community/ArtworkFiles.h"

#include "server/accounts/TokenAuth.h"
#include "server/common/UploadedImage.h"

#include <QDir>
#include <QFile>

namespace server {

namespace {

// AddPreviews names these edges as plain numbers, so a change here must be made there too.
constexpr int kPreviewEdges[] = {256, 512, 1024};

QString PreviewPath(const QString& stem, int edge) { return stem + QStringLiteral("_%1.png").arg(edge); }
QString OriginalPath(const QString& stem) { return stem + QStringLiteral(".png"); }

}  // namespace

std::optional<ArtworkFiles::Size> ArtworkFiles::SizeFromWord(const QString& word) {
  if (word == QLatin1String("small")) return Size::Small;
  if (word == QLatin1String("medium")) return Size::Medium;
  if (word == QLatin1String("big")) return Size::Big;
  return std::nullopt;
}

// An unknown word still answers Small, so the caller has to check `errors` before using the
// result.
ArtworkFiles::Size ArtworkFiles::SizeField(const RequestBody& body, FieldErrors& errors) {
  if (const auto word = body.Text(QStringLiteral("size"), errors, RequestBody::Need::Optional)) {
    if (const auto known = SizeFromWord(word->trimmed())) return *known;
    errors.Add(QStringLiteral("size"), QStringLiteral("Must be small, medium or big."));
  }
  return Size::Small;
}

std::variant<QImage, ApiResponse> ArtworkFiles::ReadUpload(const ServerContext& context, const UploadedFile* upload) {
  if (!upload) return UploadedImage::Refusal(QStringLiteral("No file was submitted."));
  static const UploadedImage::Rules rules{
      "png", QStringLiteral("Upload a valid PNG image. The file you uploaded was either not a PNG or a corrupted image.")};
  return UploadedImage::Decode(context.config, *upload, rules);
}

std::optional<QString> ArtworkFiles::Write(const ServerContext& context, const QString& folder, const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QDir media(context.mediaRoot);
  if (!media.mkpath(folder)) return std::nullopt;
  // A fresh name per artwork, so a client that caches by address never shows a stale picture.
  const QString stem = folder + QLatin1Char('/') + TokenAuth::RandomKey(8);
  const QString original = media.filePath(OriginalPath(stem));
  bool ok = UploadedImage::WritePng(original, image);
  for (const int edge : kPreviewEdges) {
    if (!ok) break;
    const QString preview = media.filePath(PreviewPath(stem, edge));
    // A preview as large as the picture is the picture: a copy of its file costs no encoding.
    const bool fits = image.width() <= edge && image.height() <= edge;
    // A 400 × 200 picture gets a 256 × 128 preview, while its 512 and 1024 previews are copies.
    // The original must be written first, since the copies are made from it.
    ok = fits ? QFile::copy(original, preview)
              : UploadedImage::WritePng(preview, image.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  if (!ok) {
    // The failure may come after some files were written; without this they would stay behind with
    // no stem to find them by.
    Remove(context, stem);
    return std::nullopt;
  }
  return stem;
}

void ArtworkFiles::Remove(const ServerContext& context, const QString& stem) {
  // An empty stem would point at ".png" and "_256.png" in the media folder itself.
  if (stem.isEmpty()) return;
  QDir media(context.mediaRoot);
  QFile::remove(media.filePath(OriginalPath(stem)));
  for (const int edge : kPreviewEdges) QFile::remove(media.filePath(PreviewPath(stem, edge)));
}

// Files are written before `store` runs, so a stored row does not name pictures still to be made.
// When `store` gives no id, the files are removed again.
std::variant<qint64, ApiResponse> ArtworkFiles::StoreUpload(
    const ServerContext& context, const UploadedFile* upload, const QString& folder,
    const std::function<std::optional<qint64>(const QString& stem)>& store) {
  auto image = ReadUpload(context, upload);
  if (auto* error = std::get_if<ApiResponse>(&image)) return *error;
  const auto stem = Write(context, folder, std::get<QImage>(image));
  if (!stem) return ApiResponse::ServerError();
  const auto id = store(*stem);
  if (!id) {
    Remove(context, *stem);
    return ApiResponse::ServerError();
  }
  return *id;
}

// The size shifts the pair one step: Small gives 256 and 512, Medium 512 and 1024, Big 1024 and
// the original. Keys already in the record are replaced.
void ArtworkFiles::AddPreviews(const ServerContext& context, const QString& stem, Size size, QJsonObject& record) {
  const QString original = context.MediaUrl(OriginalPath(stem));
  QString small;
  QString large;
  switch (size) {
    case Size::Small:
      small = context.MediaUrl(PreviewPath(stem, 256));
      large = context.MediaUrl(PreviewPath(stem, 512));
      break;
    case Size::Medium:
      small = context.MediaUrl(PreviewPath(stem, 512));
      large = context.MediaUrl(PreviewPath(stem, 1024));
      break;
    case Size::Big:
      small = context.MediaUrl(PreviewPath(stem, 1024));
      large = original;
      break;
  }
  record.insert(QStringLiteral("preview"), large);
  record.insert(QStringLiteral("preview_hd"), large);
  record.insert(QStringLiteral("preview_hdr"), original);
  record.insert(QStringLiteral("preview_sd"), small);
  record.insert(QStringLiteral("file"), original);
}

}  // namespace server
