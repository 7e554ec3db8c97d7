#pragma once

#include "server/ServerContext.h"
#include "server/http/Router.h"
#include "server/storage/Migration.h"

#include <QList>
#include <QString>

namespace server {

// One area of the service (catalogue, accounts, media, ...): its tables, its routes and its
// start-up work. A new area is a new subclass listed in ServerAreas.cpp; nothing else changes.
class ServerArea {
 public:
  virtual ~ServerArea() = default;
  // Names the area in `schema_migrations`; never change it once released.
  virtual QString Name() const = 0;
  virtual QList<Migration> Migrations() const { return {}; }
  virtual void RegisterRoutes(Router& router, ServerContext& context) = 0;
  // Runs after every area has migrated and before the service listens (seeding, checks).
  virtual bool Start(ServerContext& context, QString* error) {
    (void)context;
    (void)error;
    return true;
  }
  // True when Start only seeds sample content that clients can do without for a moment: with
  // SeedTiming::CatalogueFirst it then runs once the service answers, on a thread of its own with
  // a database connection of its own, in the order of the area list.
  virtual bool StartsInBackground() const { return false; }
};

}  // namespace server
