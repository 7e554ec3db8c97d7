#include "server/BackgroundSeeder.h"

#include "server/ServerContext.h"
#include "server/areas/ServerArea.h"
#include "server/storage/Database.h"

#include <QElapsedTimer>
#include <QtDebug>

#include <malloc.h>

namespace server {

BackgroundSeeder::BackgroundSeeder(const ServerConfig& config, ServerShared& shared, Where where,
                                   std::vector<ServerArea*> areas, std::function<void()> seeded)
    : config(config), shared(shared), where(std::move(where)), areas(std::move(areas)), seeded(std::move(seeded)) {
  thread = std::thread([this] { Run(); });
}

BackgroundSeeder::~BackgroundSeeder() {
  stopping = true;
  if (thread.joinable()) thread.join();
}

void BackgroundSeeder::Run() {
  SeedAreas();
  // The pictures made for seeding are freed by now, but the allocator keeps the pages for this
  // thread's next use, which never comes: a first start would keep a few hundred megabytes.
  malloc_trim(0);
  if (config.seedingFinished) config.seedingFinished();
}

void BackgroundSeeder::SeedAreas() {
  QString error;
  const auto db = Database::Open(where.database, &error);
  if (!db) {
    qWarning().noquote() << "plumvale-server: no sample gallery, challenges or media:" << error;
    return;
  }
  ServerContext context(config, shared, *db, where.dataDir, where.mediaRoot);
  context.publicBase = where.publicBase;
  for (ServerArea* area : areas) {
    if (stopping) return;
    QElapsedTimer timer;
    timer.start();
    error.clear();
    if (!area->Start(context, &error))
      qWarning().noquote() << "plumvale-server:" << area->Name() << "could not seed:" << error;
    else
      qInfo().noquote() << "plumvale-server:" << area->Name() << "seeded in" << timer.elapsed() << "ms";
    if (seeded) seeded();
  }
}

}  // namespace server
