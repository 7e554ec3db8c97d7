#pragma once

#include "app/artworks/SavedImage.h"

#include <QImage>
#include <QString>
#include <optional>

namespace app {

// Makes a saved artwork's colour layer again when its own file is lost or unreadable, from the
// files that are left: each area of the region map takes the colour the icon shows most often
// inside it, away from the lines. Flat fills come back as they were; a gradient or texture comes
// back as its most common colour, and areas smaller than an icon pixel stay unpainted.
class ColourLayerRestorer {
 public:
  static inline const QString RestoredText = QStringLiteral(
      "The colours of this artwork could not be read, so they were restored from its preview. "
      "Fine shading may be missing.");
  static inline const QString LostText =
      QStringLiteral("The colours of this artwork could not be read or restored, so it opens without them.");

  // A layer the size of `regionMap`, unpainted pixels white with alpha 0; null when the icon or
  // the region map is null.
  static QImage Restore(const QImage& icon, const QImage& regionMap, const QImage& lineArt);
  // The same from the artwork's icon, region map and line art files; none, with the reason,
  // when the icon or the region map does not read.
  static std::optional<QImage> FromFiles(const SavedImage& artwork, QString* error = nullptr);
};

}  // namespace app
