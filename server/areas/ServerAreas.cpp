#include "server/areas/ServerAreas.h"

#include "server/areas/AccountsArea.h"
#include "server/areas/CatalogueArea.h"
#include "server/areas/ChallengesArea.h"
#include "server/areas/ConfigArea.h"
#include "server/areas/GalleryArea.h"
#include "server/areas/HouseAdsArea.h"
#include "server/areas/MediaListArea.h"
#include "server/areas/MediaArea.h"
#include "server/areas/ProfileArea.h"

namespace server {

std::vector<std::unique_ptr<ServerArea>> MakeServerAreas() {
  std::vector<std::unique_ptr<ServerArea>> areas;
  areas.push_back(std::make_unique<ConfigArea>());
  areas.push_back(std::make_unique<CatalogueArea>());
  areas.push_back(std::make_unique<AccountsArea>());
  areas.push_back(std::make_unique<ProfileArea>());
  // Areas that refer to users or pictures (gallery, challenges, ...) go below this line.
  areas.push_back(std::make_unique<ChallengesArea>());
  // House adverts link to categories and challenges, so they seed after both; and before the
  // gallery and the media, which take longer, so that a first start's menu shows its strip.
  areas.push_back(std::make_unique<HouseAdsArea>());
  areas.push_back(std::make_unique<GalleryArea>());
  areas.push_back(std::make_unique<MediaListArea>());
  areas.push_back(std::make_unique<MediaArea>());
  return areas;
}

}  // namespace server
