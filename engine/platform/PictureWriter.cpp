/*
 * Saves a texture as a PNG file in a subfolder of the root. Write checks the image, makes the
 * folder and encodes before it opens the file, so a failure in those steps leaves no file behind.
 */
#include "engine/platform/PictureWriter.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>

#include "engine/io/AtomicFileWriter.h"

namespace engine::platform {

PictureWriter::PictureWriter(QString folder) : root(std::move(folder)) {}

QString PictureWriter::Root() const {
  if (!root.isEmpty()) return root;
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // Qt gives an empty path when it cannot determine the location.
  return pictures.isEmpty() ? QDir::home().filePath(QStringLiteral("Pictures")) : pictures;
}

QString PictureWriter::SafeFileName(const QString& name) {
  QString safe;
  // Path separators become '_' too, so the name stays one path component: "../a:b" turns into
  // ".._a_b", loses its leading dots and ends as "_a_b.png".
  for (QChar c : name.trimmed())
    safe += (c.isLetterOrNumber() || c == '-' || c == '_' || c == '.' || c == ' ') ? c : QChar('_');
  while (safe.startsWith('.')) safe.remove(0, 1);
  // The cut comes before the extension is added, so a full result can reach 124 characters.
  // Trimming again removes a space the cut left at the end.
  safe = safe.left(120).trimmed();
  if (safe.isEmpty()) safe = QStringLiteral("image");
  if (!safe.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) safe += QLatin1String(".png");
  return safe;
}

PlatformResult PictureWriter::Write(const engine::Texture& image, const QString& subfolder, const QString& name,
                                    QString* writtenPath) const {
  if (image.IsNull()) return PlatformResult::Failure(QStringLiteral("There is no image to save."));
  const QString folder = QDir(Root()).filePath(subfolder);
  if (!QDir().mkpath(folder))
    return PlatformResult::Failure(QStringLiteral("Could not create the folder %1: permission denied.").arg(folder));
  const QByteArray png = image.EncodePng();
  if (png.isEmpty()) return PlatformResult::Failure(QStringLiteral("The image could not be encoded as PNG."));
  const QString path = QDir(folder).filePath(SafeFileName(name));
  AtomicFileWriter file(path);
  if (!file.Open() || !file.Write(png) || !file.Commit()) {
    // Free space is compared with the PNG's size only after a failure, to name a full disk instead
    // of the writer's own error.
    const QStorageInfo storage(folder);
    const QString reason = storage.isValid() && storage.bytesAvailable() < png.size() ? QStringLiteral("the disk is full")
                                                                                      : file.Error();
    return PlatformResult::Failure(QStringLiteral("Could not write %1: %2.").arg(path, reason));
  }
  if (writtenPath) *writtenPath = path;
  return PlatformResult::Success();
}

}  // namespace engine::platform
