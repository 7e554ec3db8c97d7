#pragma once

#include "server/ServerContext.h"

#include <QString>

namespace server {

// Fills an empty gallery on first start: catalogue pictures coloured by the sample users, spread
// over the last days, with a few likes each, so the gallery tab, the wall and the profiles have
// something to show at once.
class GallerySeeder {
 public:
  static bool SeedIfEmpty(ServerContext& context, QString* error);
};

}  // namespace server
