#pragma once

#include "server/catalogue/SeedCatalogue.h"

#include <QList>
#include <QString>

#include <optional>

namespace server {

// A small catalogue drawn on the spot (rings in a grid, each ring its own region), for builds
// without the content library and for tests that need pictures quickly. Files are PNG: line art
// black on transparent, region map one colour per area with black lines, thumbnail on white.
class GeneratedCatalogue {
 public:
  static std::optional<QList<SeedCategory>> Make(const QString& dir, int picturesPerCategory, int size,
                                                 QString* error);
};

}  // namespace server
