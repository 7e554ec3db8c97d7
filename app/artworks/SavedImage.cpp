/*
 * Builds each path of an artwork on demand from the product name, a kind tag and the artwork's id,
 * and converts its time stamp to and from text.
 */
#include "app/artworks/SavedImage.h"

#include "app/artworks/VornImagesManager.h"

namespace app {

namespace {
QString FileOf(const QString& kind, const QString& id) {
  return VornImagesManager::GetSaveImagePath(VornImagesManager::ProductName() + kind + id);
}
}  // namespace

QString SavedImage::GetMainImagePath() const { return FileOf(QStringLiteral("_"), imageInternalId); }
QString SavedImage::GetIconImagePath() const { return FileOf(QStringLiteral("_icon_"), imageInternalId); }
QString SavedImage::GetMainOutlinePath() const { return FileOf(QStringLiteral("_outline_"), imageInternalId); }
QString SavedImage::GetRegionImagePath() const { return FileOf(QStringLiteral("_region_"), imageInternalId); }
QString SavedImage::GetRecordPath() const { return FileOf(QStringLiteral("_record_"), imageInternalId); }
QString SavedImage::GetDeletionMarkerPath() const { return FileOf(QStringLiteral("_deleted_"), imageInternalId); }

// The deletion marker is left out because it has to outlast these files: ArtworkWriter removes it
// last.
std::vector<QString> SavedImage::AllFilePaths() const {
  return {GetMainImagePath(), GetIconImagePath(), GetMainOutlinePath(), GetRegionImagePath(), GetRecordPath()};
}

QDateTime SavedImage::returnTimeStamp() const {
  QDateTime moment = QDateTime::fromString(timeStamp, Qt::ISODate);
  return moment;
}

QString SavedImage::MakeTimeStamp(const QDateTime& moment) {
  // Converting first keeps a "Z" or an offset out of the text: noon UTC on a machine at UTC+2 is
  // written as 14:00:00 with no suffix, which returnTimeStamp reads back as local time.
  return moment.toLocalTime().toString(Qt::ISODate);
}

}  // namespace app
