#pragma once

#include <QString>
#include <optional>

#include "app/artworks/SavedImage.h"
#include "app/core/ColoringPageConfig.h"

namespace app {

// Imported pictures as saved artworks: each gets an artwork in the saved-artwork store the moment it is imported, so
// My Work lists, reopens and deletes it like any other; the picture's own folder under Imports/ is removed with the
// last artwork coloured from it, and never while one still is.
class ImportedPictures {
 public:
  // The (negative) id of the imported picture an artwork was coloured from; none for catalogue and challenge
  // pictures.
  static std::optional<int> PictureOf(const SavedImage& artwork);

  // Saves a first, uncoloured artwork of `page`, a picture just imported, and returns its id: the id the page is
  // coloured and saved under from then on. The page's own id when there is no store to save in.
  static QString StartArtwork(const ColoringPageConfig& page);

  // After the artwork `deleted` left the store: the folder of its imported picture under `importsFolder` goes too,
  // unless another artwork was coloured from the same picture. True when a folder was removed.
  static bool ArtworkDeleted(const SavedImage& deleted, const QString& importsFolder);
};

}  // namespace app
