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
};

}  // namespace server
