#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace app {

// A picture of the person's own, made colourable on the device: its line art and region map as the colouring
// screen takes them, kept in a folder of its own under the data folder.
struct ImportedPicture {
  // Negative, so it can never be a server picture's id (those count up from 1); each import takes the next one down.
  int id = 0;
  QString folder;
  QImage outline;  // the picture (or the drawing made from a photo) fitted into the canvas over white paper
  QImage regions;  // one flat colour per area; the padding around a picture that is not square is white, no area
  int regionCount = 0;
  bool fromPhoto = false;  // Import only: the picture was a photo, and the outline is a drawing of its main shapes
};

// Turns a picked image file (PNG, JPEG, WebP, whatever its name says) into an imported picture: line art as it is,
// a photo as a drawing of its main shapes. The work is plain
// computation and file writing with no Qt objects shared, so it runs on any thread. Nothing it refuses leaves a
// file behind, and it never writes anywhere but a new folder of its own under `importsFolder`.
class PictureImporter {
 public:
  // Pictures with fewer pixels on a side than this have nothing to colour.
  static constexpr int MinEdge = 32;
  // Larger pictures are refused before they are decoded, so a huge file cannot exhaust memory.
  static constexpr qint64 MaxPixels = 50'000'000;
  static constexpr qint64 MaxFileBytes = 200'000'000;

  static inline const QString NotAnImageText = QStringLiteral("This file is not a picture that can be opened.");
  static inline const QString DamagedText = QStringLiteral("This picture is damaged and cannot be read.");
  static inline const QString NoAreasText =
      QStringLiteral("No areas found in this picture. Pick a drawing whose lines close areas to colour.");

  // The folder under the data folder that holds every imported picture.
  static QString DefaultFolder();
  // The folder of the imported picture `id` under `importsFolder`.
  static QString FolderOf(const QString& importsFolder, int id);

  static std::optional<ImportedPicture> Import(const QString& file, const QString& importsFolder, QString* error);
  // An earlier import, read back from its folder.
  static std::optional<ImportedPicture> Load(const QString& importsFolder, int id, QString* error);
};

}  // namespace app
