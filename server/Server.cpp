#include "server/Server.h"

#include "server/BackgroundSeeder.h"
#include "server/ServerContext.h"
#include "server/areas/ServerAreas.h"
#include "server/common/OrphanFiles.h"
#include "server/http/HttpFrontend.h"
#include "server/http/Router.h"
#include "server/storage/Database.h"
#include "server/storage/Migrator.h"

#include <QDir>
#include <QHostAddress>
#include <QStandardPaths>
#include <QUrl>

#include <sodium.h>

namespace server {

struct Server::State {
  std::unique_ptr<Database> db;
  std::unique_ptr<ServerContext> context;
  std::vector<std::unique_ptr<ServerArea>> areas;
  Router router;
  std::unique_ptr<HttpFrontend> frontend;
  std::unique_ptr<BackgroundSeeder> seeder;
};

Server::Server(ServerConfig config, QObject* parent)
    : QObject(parent), config(std::move(config)), state(std::make_unique<State>()) {}

Server::~Server() {
  // The seeder runs the areas' start-up; the frontend refers to the router and the routes to
  // the context. Finish seeding, then stop serving.
  state->seeder.reset();
  state->frontend.reset();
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
  const QString mediaDir = QDir(dataDir).filePath(QStringLiteral("media"));
  if (!QDir().mkpath(mediaDir)) return fail(QStringLiteral("Cannot create the media folder %1").arg(mediaDir));

  QString openError;
  const QString location = config.database.isEmpty() ? QDir(dataDir).filePath(QStringLiteral("plumvale.sqlite3")) : config.database;
  state->db = Database::Open(location, &openError);
  if (!state->db) return fail(openError);
  state->context = std::make_unique<ServerContext>(config, *state->db, dataDir, QDir(mediaDir).canonicalPath());

  state->areas = MakeServerAreas();
  for (const auto& area : state->areas) {
    QString migrationError;
    if (!Migrator::Apply(*state->db, area->Name(), area->Migrations(), &migrationError)) return fail(migrationError);
  }
  for (const auto& area : state->areas) area->RegisterRoutes(state->router, *state->context);
  // Nothing is being uploaded yet, so what a crash left behind can go before anyone connects.
  if (OrphanFiles::Remove(*state->context, config.orphanMinAge) < 0)
    qWarning("plumvale-server: the names of uploaded files could not be read; none was removed");
  const QHostAddress address(config.host);
  if (address.isNull()) return fail(QStringLiteral("Not an IP address: %1").arg(config.host));
  state->frontend = std::make_unique<HttpFrontend>(state->router, config);
  QString listenError;
  auto bound = state->frontend->Listen(address, config.port, &listenError);
  if (!bound && config.fallbackToFreePort && config.port != 0)
    bound = state->frontend->Listen(address, 0, &listenError);
  if (!bound) return fail(listenError);
  port = *bound;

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
  if (!background.empty()) {
    // Answers built before an area was seeded would hide its content: drop them, on this thread.
    auto seeded = [this] {
      QMetaObject::invokeMethod(this, [this] { state->context->cache.Clear(); }, Qt::QueuedConnection);
    };
    state->seeder = std::make_unique<BackgroundSeeder>(
        config, BackgroundSeeder::Where{location, dataDir, state->context->mediaRoot, base}, std::move(background),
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
