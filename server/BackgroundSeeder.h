#pragma once

#include "server/ServerConfig.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace server {

class ServerArea;
struct ServerShared;

// Seeds the areas that can wait (gallery, challenges, media, house adverts) on a thread of its
// own while the service already answers, through a database connection and context of its own,
// since a connection belongs to the thread that opened it. Destroying it lets the area being
// seeded finish (its seeding is one transaction) and skips the rest, which seed on a later start.
class BackgroundSeeder {
 public:
  struct Where {
    QString database;   // the location the service opened
    QString dataDir;
    QString mediaRoot;
    QString publicBase;
  };
  // `seeded` runs on the seeding thread after each area; a failure is logged and the next area
  // still seeds (each area's seeding is all or nothing on its own).
  BackgroundSeeder(const ServerConfig& config, ServerShared& shared, Where where, std::vector<ServerArea*> areas,
                   std::function<void()> seeded);
  ~BackgroundSeeder();
  BackgroundSeeder(const BackgroundSeeder&) = delete;
  BackgroundSeeder& operator=(const BackgroundSeeder&) = delete;

 private:
  void Run();
  void SeedAreas();

  const ServerConfig config;
  ServerShared& shared;
  const Where where;
  const std::vector<ServerArea*> areas;
  const std::function<void()> seeded;
  std::atomic<bool> stopping{false};
  std::thread thread;
};

}  // namespace server
