#pragma once

#include "app/catalogue/CatalogueRecords.h"

#include <QString>

namespace app {

// The catalogue picture an artwork was coloured from, as the index keeps it: the fields of a
// catalogue picture record without its texture. A missing picture is written as this record with
// its defaults and reads back as the same.
struct SavedPictureModel {
  int id = 0;
  bool is_new = false;
  QString preview;
  QString outline;
  QString region;
  QString file;
  QString data;
  QString generated;
  QString zipped;
  bool loaded = false;
  int categoryId = 0;

  static SavedPictureModel FromCatalogue(const CategoriesIdResponse::Image& image) {
    return {image.id,   image.is_new,    image.preview, image.outline, image.region, image.file,
            image.data, image.generated, image.zipped,  image.loaded,  image.categoryId};
  }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("id", id);
    f("is_new", is_new);
    f("preview", preview);
    f("outline", outline);
    f("region", region);
    f("file", file);
    f("data", data);
    f("generated", generated);
    f("zipped", zipped);
    f("loaded", loaded);
    f("categoryId", categoryId);
  }
};

}  // namespace app
