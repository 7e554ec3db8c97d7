#pragma once

#include "server/ServerContext.h"

#include <QString>

namespace server {

// Fills the house adverts on first start: the group "Top_Android" with a banner that opens an
// outside page, and "Top_Inner_Link" with banners that lead into the app (library, a category,
// a running and an ended challenge, the gallery, the user's work).
class HouseAdsSeeder {
 public:
  static bool SeedIfEmpty(ServerContext& context, QString* error);
};

}  // namespace server
