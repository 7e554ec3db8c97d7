#include "server/Server.h"

#include "server/BackgroundSeeder.h"
#include "server/ServerContext.h"
#include "server/ServerShared.h"
#include "server/ServerWorker.h"
#include "server/areas/ServerAreas.h"
#include "server/common/OrphanFiles.h"
#include "server/http/ConnectionDealer.h"
#include "server/http/Router.h"
#include "server/storage/Database.h"
#include "server/storage/Migrator.h"

#include <QDir>
#include <QHostAddress>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <malloc.h>
#include <sodium.h>
#include <unistd.h>

namespace server {

struct Server::State {
  std::unique_ptr<ServerShared> shared;
  // Start-up, seeding and operators' commands, on the server's own thread.
  std::unique_ptr<Database> db;
  std::unique_ptr<ServerContext> context;
  std::vector<std::unique_ptr<ServerArea>> areas;
  Router router;
  std::unique_ptr<ConnectionDealer> dealer;
  std::vector<std::unique_ptr<ServerWorker>> workers;
  std::unique_ptr<BackgroundSeeder> seeder;
};

Server::Server(ServerConfig config, QObject* parent)
    : QObject(parent), config(std::move(config)), state(std::make_unique<State>()) {}

Server::~Server() {
  // Finish seeding and stop taking connections; let the hashes under way finish (their answers
  // are dropped with the threads that wait for them), then stop the serving threads.
  state->seeder.reset();
  state->dealer.reset();
  if (state->shared) state->shared->hashing.Drain();
  state->workers.clear();
  state->context.reset();
  state->db.reset();
}

QString Server::BaseUrl() const { return state->context ? state->context->publicBase : QString(); }

bool Server::Start(QString* error, const std::function<void()>& listening) {
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  if (sodium_init() < 0) return fail(QStringLiteral("The cryptography library cannot start."));

  QString dataDir = config.dataDir;
  if (dataDir.isEmpty()) dataDir = qEnvironmentVariable("PLUMVALE_DATA_DIR");
  if (dataDir.isEmpty()) dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (dataDir.isEmpty() || !QDir().mkpath(dataDir)) return fail(QStringLiteral("Cannot create the data folder %1").arg(dataDir));
  dataDir = QDir(dataDir).canonicalPath();
  const QString mediaDir = config.mediaDir.isEmpty() ? QDir(dataDir).filePath(QStringLiteral("media")) : config.mediaDir;
  if (!QDir().mkpath(mediaDir)) return fail(QStringLiteral("Cannot create the media folder %1").arg(mediaDir));
  const QString mediaRoot = QDir(mediaDir).canonicalPath();

  QString openError;
  // The location may come from the environment, so a password in it stays off the command line.
  QString location = config.database.isEmpty() ? qEnvironmentVariable("PLUMVALE_DATABASE") : config.database;
  if (location.isEmpty()) location = QDir(dataDir).filePath(QStringLiteral("plumvale.sqlite3"));
  state->db = Database::Open(location, &openError);
  if (!state->db) return fail(openError);
  state->shared = std::make_unique<ServerShared>(config);
  state->context = std::make_unique<ServerContext>(config, *state->shared, *state->db, dataDir, mediaRoot);

  state->areas = MakeServerAreas();
  for (const auto& area : state->areas) {
    QString migrationError;
    if (!Migrator::Apply(*state->db, area->Name(), area->Migrations(), &migrationError)) return fail(migrationError);
  }
  // Never served: this thread's routes only collect what the areas add to the context (upload
  // folders, user hooks) for start-up and seeding.
  for (const auto& area : state->areas) area->RegisterRoutes(state->router, *state->context);
  // Nothing is being uploaded yet, so what a crash left behind can go before anyone connects.
  if (OrphanFiles::Remove(*state->context, config.orphanMinAge) < 0)
    qWarning("plumvale-server: the names of uploaded files could not be read; none was removed");
  // Other instances on the same database tell of their writes, so this one's caches drop them too.
  state->context->ListenForChanges();

  const QHostAddress address(config.host);
  if (address.isNull()) return fail(QStringLiteral("Not an IP address: %1").arg(config.host));
  const int threads = config.threads > 0 ? config.threads : std::max(1, QThread::idealThreadCount());
  auto deal = [this](int thread, qintptr descriptor) {
    if (size_t(thread) < state->workers.size()) state->workers[size_t(thread)]->Adopt(descriptor);
    else ::close(int(descriptor));
  };
  state->dealer = std::make_unique<ConnectionDealer>(threads, deal);
  // Connections that arrive in a burst wait in the kernel's queue until they are taken, and past
  // its length they are dropped and retried by the client only after a second or more.
  state->dealer->setListenBacklogSize(config.listenBacklog);
  bool bound = state->dealer->listen(address, config.port);
  if (!bound && config.fallbackToFreePort && config.port != 0) bound = state->dealer->listen(address, 0);
  if (!bound)
    return fail(QStringLiteral("Cannot listen on %1:%2: %3").arg(config.host).arg(config.port).arg(state->dealer->errorString()));
  port = state->dealer->serverPort();

  QString base = config.publicUrl;
  if (base.isEmpty()) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(config.host);
    url.setPort(port);
    base = url.toString();
  }
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  state->context->publicBase = base;
  if (listening) listening();

  const bool later = config.seedTiming == SeedTiming::CatalogueFirst;
  std::vector<ServerArea*> background;
  for (const auto& area : state->areas) {
    if (later && area->StartsInBackground()) {
      background.push_back(area.get());
      continue;
    }
    QString startError;
    if (!area->Start(*state->context, &startError))
      return fail(QStringLiteral("%1 could not start: %2").arg(area->Name(), startError));
  }
  state->context->cache.Clear();
  // A catalogue made on the spot leaves its pictures' pages with the allocator, unused from now on.
  malloc_trim(0);

  // Connections wait in the listen queue until this thread's event loop deals them out, once
  // every serving thread is ready.
  const ServerWorker::Where where{location, dataDir, mediaRoot, base, state->dealer->socketDescriptor()};
  for (int i = 0; i < threads; ++i) {
    auto worker = std::make_unique<ServerWorker>(config, *state->shared, where);
    QString workerError;
    if (!worker->Start(&workerError)) return fail(workerError);
    state->workers.push_back(std::move(worker));
  }

  if (!background.empty()) {
    // Answers built before an area was seeded would hide its content: drop them, on this thread.
    auto seeded = [this] {
      QMetaObject::invokeMethod(this, [this] { state->context->cache.Clear(); }, Qt::QueuedConnection);
    };
    state->seeder = std::make_unique<BackgroundSeeder>(
        config, *state->shared, BackgroundSeeder::Where{location, dataDir, mediaRoot, base}, std::move(background),
        seeded);
  }
  return true;
}

bool Server::SetFeatured(const QString& username, bool featured, QString* error) {
  if (!state->db) {
    if (error) *error = QStringLiteral("The server has not started.");
    return false;
  }
  auto updated = state->db->Run(QStringLiteral("UPDATE users SET is_feature = ? WHERE username_key = ?"),
                                {featured ? 1 : 0, username.trimmed().toLower()});
  if (!updated || updated->numRowsAffected() < 1) {
    if (error) *error = QStringLiteral("No user is called %1").arg(username);
    return false;
  }
  return true;
}

}  // namespace server
