#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {
class Texture;
}

namespace app {

// Marks a record as one read from a backend answer. It holds nothing.
struct CJSONObject {};

// The answer of the category list: every category in one answer, in menu order.
struct CategoriesResponse : CJSONObject {
  struct Category : CJSONObject {
    // A negative id stands for every picture, with no category filter.
    int id = 0;
    QString name;
    int images_count = 0;

    template <class Fields>
    void JsonFields(Fields& f) {
      f("id", id);
      f("name", name);
      f("images_count", images_count);
    }
  };

  int count = 0;
  // Read and not used: the whole list comes in one answer (the backend sends null).
  int next = 0;
  int previous = 0;
  std::vector<Category> results;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("count", count);
    f("next", next);
    f("previous", previous);
    f("results", results);
  }
};

// The files of a catalogue picture as the backend lists them. Catalogue answers and saved
// artworks both keep these fields under the same keys, in this order.
struct CataloguePictureFiles : CJSONObject {
  // Also the scratch id that names the picture in view counts, saved artworks, gallery and
  // challenge records.
  int id = 0;
  bool is_new = false;
  QString preview;
  QString outline;
  QString region;
  QString file;
  QString data;
  QString generated;
  QString zipped;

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
  }
};

// One page of a category's pictures, newest first.
struct CategoriesIdResponse : CJSONObject {
  struct Image : CataloguePictureFiles {
    // Local state, never in an answer.
    // Set once a button for this picture has been set up.
    bool loaded = false;
    // The category the picture was listed in.
    int categoryId = 1;
    // The line art the button downloaded; a button made later for a loaded record starts from it.
    std::shared_ptr<engine::Texture> texture;
  };

  // Overwritten after reading with the requested category's id and name.
  int id = 0;
  QString name;
  int count = 0;
  std::vector<Image> results;
  // The complete address of the next page; null or empty on the last page.
  QString next;
  QString previous;

  // Every picture of the page belongs to this record's category, whatever the answer said.
  void AddCategoryIdTiImageInfo() {
    for (Image& image : results) image.categoryId = id;
  }
  bool IsLastPage() const { return next.isEmpty(); }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("id", id);
    f("name", name);
    f("count", count);
    f("results", results);
    f("next", next);
    f("previous", previous);
  }
};

// One page of a special row (new, popular).
struct ResourcesImagesResponse : CJSONObject {
  int count = 0;
  std::vector<CategoriesIdResponse::Image> results;
  QString next;
  QString previous;

  bool IsLastPage() const { return next.isEmpty(); }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("count", count);
    f("results", results);
    f("next", next);
    f("previous", previous);
  }
};

}  // namespace app
