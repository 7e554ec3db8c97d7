#include "app/imports/PictureImporter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "content/ImageFiles.h"
#include "content/PhotoLineArt.h"
#include "content/RegionMap.h"
#include "engine/io/DataFolder.h"

namespace app {

namespace {

const QString kOutlineFile = QStringLiteral("outline.png");
const QString kRegionsFile = QStringLiteral("regions.png");
const QString kLowestIdFile = QStringLiteral("lowest-id");

// Claims the next id below every id ever given out: the lowest is kept in a file, so the id of a deleted import is
// never given again (its artworks may outlive it). Creating the folder is the claim, so two imports at once never
// share one.
std::optional<int> ClaimId(const QString& importsFolder, QString* error) {
  QDir dir(importsFolder);
  if (!dir.mkpath(QStringLiteral("."))) {
    *error = QStringLiteral("The folder for imported pictures cannot be made (%1).").arg(importsFolder);
    return std::nullopt;
  }
  int lowest = 0;
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool ok = false;
    const int id = name.toInt(&ok);
    if (ok && id < lowest) lowest = id;
  }
  const QString counterPath = dir.filePath(kLowestIdFile);
  QFile counter(counterPath);
  if (counter.open(QIODevice::ReadOnly)) {
    bool ok = false;
    const int id = QString::fromLatin1(counter.readAll()).trimmed().toInt(&ok);
    if (ok && id < lowest) lowest = id;
    counter.close();
  }
  for (int id = lowest - 1; id > lowest - 1000; --id) {
    if (!dir.mkdir(QString::number(id))) continue;
    if (!content::SaveBytes(QByteArray::number(id), counterPath, error)) {
      dir.rmdir(QString::number(id));
      return std::nullopt;
    }
    return id;
  }
  *error = QStringLiteral("No id is free for the imported picture.");
  return std::nullopt;
}

}  // namespace

QString PictureImporter::DefaultFolder() { return engine::DataFolder::FilePath(QStringLiteral("Imports")); }

QString PictureImporter::FolderOf(const QString& importsFolder, int id) {
  return QDir(importsFolder).filePath(QString::number(id));
}

std::optional<ImportedPicture> PictureImporter::Import(const QString& file, const QString& importsFolder,
                                                       QString* error) {
  QString ignored;
  if (!error) error = &ignored;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("The file cannot be opened: %1").arg(in.errorString());
    return std::nullopt;
  }
  if (in.size() > MaxFileBytes) {
    *error = QStringLiteral("This file is too large to import.");
    return std::nullopt;
  }
  QByteArray bytes = in.readAll();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // The format comes from the bytes, never from the file name.
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) {
    *error = NotAnImageText;
    return std::nullopt;
  }
  const QSize size = reader.size();
  if (!size.isValid()) {
    *error = DamagedText;
    return std::nullopt;
  }
  if (size.width() < MinEdge || size.height() < MinEdge) {
    *error = QStringLiteral("This picture is too small to colour (%1 x %2 pixels).").arg(size.width()).arg(size.height());
    return std::nullopt;
  }
  if (qint64(size.width()) * size.height() > MaxPixels) {
    *error = QStringLiteral("This picture is too large to import (%1 x %2 pixels).").arg(size.width()).arg(size.height());
    return std::nullopt;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    *error = DamagedText;
    return std::nullopt;
  }

  // A photo becomes a drawing of its main shapes first; line art is coloured as drawn.
  const content::PhotoLineArt photo(image);
  const bool isPhoto = photo.IsPhoto();
  content::RegionMapOptions options;
  if (isPhoto) {
    image = photo.Draw();
    options.speckSize = photo.PocketSize();
  }

  // The map is made from the picture as picked, not from the fitted canvas: only then does it know where the
  // picture ends and the padding begins.
  QString why;
  const std::optional<content::RegionMap> map = content::BuildRegionMap(image, &why, options);
  if (!map) {
    *error = why;
    return std::nullopt;
  }
  if (map->regionCount < 2) {
    *error = NoAreasText;
    return std::nullopt;
  }

  const std::optional<int> id = ClaimId(importsFolder, error);
  if (!id) return std::nullopt;
  ImportedPicture picture;
  picture.id = *id;
  picture.folder = FolderOf(importsFolder, *id);
  picture.outline = content::FitToCanvas(image, content::kCanvasEdge);
  picture.regions = map->image;
  picture.regionCount = map->regionCount;
  picture.fromPhoto = isPhoto;
  const QDir folder(picture.folder);
  if (!content::SavePng(picture.outline, folder.filePath(kOutlineFile), error) ||
      !content::SavePng(picture.regions, folder.filePath(kRegionsFile), error)) {
    QDir(picture.folder).removeRecursively();
    return std::nullopt;
  }
  return picture;
}

std::optional<ImportedPicture> PictureImporter::Load(const QString& importsFolder, int id, QString* error) {
  ImportedPicture picture;
  picture.id = id;
  picture.folder = FolderOf(importsFolder, id);
  const QDir folder(picture.folder);
  const auto outline = content::LoadImageFile(folder.filePath(kOutlineFile), error);
  if (!outline) return std::nullopt;
  const auto regions = content::LoadImageFile(folder.filePath(kRegionsFile), error);
  if (!regions) return std::nullopt;
  picture.outline = *outline;
  picture.regions = *regions;
  return picture;
}

}  // namespace app
