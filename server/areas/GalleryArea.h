#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// The community gallery: paged lists of published artworks by size word with filters and
// orderings, publishing an artwork, likes and unlikes. Seeds sample artworks on first start.
class GalleryArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("gallery"); }
  QList<Migration> Migrations() const override;
  void RegisterRoutes(Router& router, ServerContext& context) override;
  bool Start(ServerContext& context, QString* error) override;
  bool StartsInBackground() const override { return true; }
};

}  // namespace server
