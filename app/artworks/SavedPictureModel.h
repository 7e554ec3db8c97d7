#pragma once

#include "app/core/CatalogueRecords.h"

#include <QString>

namespace app {

// The catalogue picture an artwork was coloured from, as the index keeps it: the fields of a
// catalogue picture record without its texture. A missing picture is written as this record with
// its defaults and reads back as the same.
struct SavedPictureModel : CataloguePictureFiles {
  bool loaded = false;
  int categoryId = 0;

  static SavedPictureModel FromCatalogue(const CategoriesIdResponse::Image& image) {
    return {image, image.loaded, image.categoryId};
  }

  template <class Fields>
  void JsonFields(Fields& f) {
    CataloguePictureFiles::JsonFields(f);
    f("loaded", loaded);
    f("categoryId", categoryId);
  }
};

}  // namespace app
