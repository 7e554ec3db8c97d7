#pragma once

#include <QString>

#include "engine/core/Routine.h"

namespace app {

class ImageCategoryContainer;

// Brings the pages of one library row: asks for an address, reads the answer with the row's page
// parser (the one thing category rows and special rows do differently), queues the pictures and
// starts making their buttons. A page that does not arrive is logged and the row goes on with
// what it has. The row owns its fetcher and the routines it hands out.
class RowPageFetcher {
 public:
  explicit RowPageFetcher(ImageCategoryContainer& row) : row(row) {}

  // The row's first page. It counts for the cool-down, and the busy indicator shows until its
  // buttons are made or it failed. No address, no request.
  engine::Routine FirstPage(QString url);
  // The page after the current one. When it fails the row keeps its buttons and may ask again
  // after the cool-down.
  engine::Routine NextPage(QString url);

 private:
  enum class Kind { First, Next };

  engine::Routine Fetch(QString url, Kind kind);

  ImageCategoryContainer& row;
};

}  // namespace app
