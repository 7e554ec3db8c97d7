#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// House adverts: the banner groups of the main menu's strip, answered as one array of groups,
// each with its banners in display order. Seeds generated banners on first start.
class HouseAdsArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("houseads"); }
  QList<Migration> Migrations() const override;
  void RegisterRoutes(Router& router, ServerContext& context) override;
  bool Start(ServerContext& context, QString* error) override;
  bool StartsInBackground() const override { return true; }
};

}  // namespace server
