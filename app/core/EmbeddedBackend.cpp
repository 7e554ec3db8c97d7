#include "app/core/EmbeddedBackend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "server/EmbeddedServer.h"

namespace app {

namespace {

QString& LastFailure() {
  static QString failure;
  return failure;
}

std::function<void(server::ServerConfig&)>& Adjustment() {
  static std::function<void(server::ServerConfig&)> adjust;
  return adjust;
}

QString ServerFolder() { return engine::DataFolder::FilePath(QStringLiteral("server")); }

}  // namespace

std::unique_ptr<server::EmbeddedServer>& EmbeddedBackend::Running() {
  static std::unique_ptr<server::EmbeddedServer> running;
  return running;
}

QString EmbeddedBackend::StartFailure() { return LastFailure(); }

QString EmbeddedBackend::DatabasePath() { return QDir(ServerFolder()).filePath(QStringLiteral("plumvale.sqlite3")); }

bool EmbeddedBackend::DatabaseMayBeDamaged() {
  return !IsRunning() && !LastFailure().isEmpty() && QFileInfo::exists(DatabasePath());
}

void EmbeddedBackend::SetConfigAdjustment(std::function<void(server::ServerConfig&)> adjust) {
  Adjustment() = std::move(adjust);
}

bool EmbeddedBackend::StartAfresh(QString& baseUrl, QString* keptAs, QString* error) {
  Stop();
  const QString database = DatabasePath();
  const QString aside = database + QStringLiteral(".damaged-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = aside;
  for (int n = 1; QFileInfo::exists(target); ++n) target = aside + QLatin1Char('-') + QString::number(n);
  if (QFileInfo::exists(database) && !QFile::rename(database, target)) {
    if (error) *error = QStringLiteral("the damaged database %1 could not be moved aside").arg(database);
    return false;
  }
  // The journal files belong to the damaged database: left in place, they would be applied to
  // the fresh one.
  for (const char* journal : {"-wal", "-shm", "-journal"})
    if (QFileInfo::exists(database + journal)) QFile::rename(database + journal, target + journal);
  engine::Log::Warning(QStringLiteral("the embedded server's database was kept aside as %1; starting afresh").arg(target));
  if (keptAs) *keptAs = target;
  baseUrl.clear();
  return EnsureBaseUrl(baseUrl, error);
}

bool EmbeddedBackend::EnsureBaseUrl(QString& baseUrl, QString* error) {
  if (!baseUrl.trimmed().isEmpty()) return true;
  auto& running = Running();
  if (!running) {
    server::ServerConfig config;
    config.dataDir = ServerFolder();
    // The catalogue comes first; the gallery, challenges and media fill in while it is browsed.
    config.seedTiming = server::SeedTiming::CatalogueFirst;
    // One person's app: two workers answer its requests, instead of one per core with a database
    // connection and an answer cache each.
    config.threads = 2;
    if (Adjustment()) Adjustment()(config);
    // Cached images are keyed by their address, so the server keeps its port from run to run.
    const QString portFile = QDir(config.dataDir).filePath(QStringLiteral("embedded-port"));
    QFile stored(portFile);
    const quint16 preferred = stored.open(QIODevice::ReadOnly) ? quint16(stored.readAll().trimmed().toUInt()) : 0;
    stored.close();
    auto candidate = std::make_unique<server::EmbeddedServer>(config, preferred);
    QString reason;
    // Seeding a fresh install takes a while: show the window meanwhile, requests wait for it.
    if (!candidate->Start(&reason, server::EmbeddedServer::Ready::Listening)) {
      LastFailure() = reason.isEmpty() ? QStringLiteral("unknown") : reason;
      if (error) *error = QStringLiteral("the embedded server did not start: %1").arg(reason);
      return false;
    }
    LastFailure().clear();
    if (candidate->Port() != preferred) {
      // Without it the next start takes another port and every cached image is fetched again.
      QString writeError;
      if (!engine::AtomicFile::Write(portFile, QByteArray::number(candidate->Port()), &writeError))
        engine::Log::Warning(QStringLiteral("the embedded server's port was not kept: %1").arg(writeError));
    }
    running = std::move(candidate);
    engine::Log::Info(QStringLiteral("using the embedded server at %1").arg(running->BaseUrl()));
  }
  baseUrl = running->BaseUrl();
  return true;
}

void EmbeddedBackend::Stop() { Running().reset(); }

bool EmbeddedBackend::IsRunning() { return Running() != nullptr; }

}  // namespace app
