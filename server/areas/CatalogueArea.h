#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// Categories and their pictures: the category list, the paged picture lists (by category, new,
// popular), one picture, and view counting. Seeds the catalogue on first start.
class CatalogueArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("catalogue"); }
  QList<Migration> Migrations() const override;
  void RegisterRoutes(Router& router, ServerContext& context) override;
  bool Start(ServerContext& context, QString* error) override;

  // Cache tags: lists change with the catalogue; the popular list also with every view.
  static constexpr const char* kCacheTag = "catalogue";
  static constexpr const char* kPopularCacheTag = "catalogue.popular";
};

}  // namespace server
