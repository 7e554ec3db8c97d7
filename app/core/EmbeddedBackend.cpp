#include "app/core/EmbeddedBackend.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "server/EmbeddedServer.h"

namespace app {

std::unique_ptr<server::EmbeddedServer>& EmbeddedBackend::Running() {
  static std::unique_ptr<server::EmbeddedServer> running;
  return running;
}

bool EmbeddedBackend::EnsureBaseUrl(QString& baseUrl, QString* error) {
  if (!baseUrl.trimmed().isEmpty()) return true;
  auto& running = Running();
  if (!running) {
    server::ServerConfig config;
    config.dataDir = engine::DataFolder::FilePath(QStringLiteral("server"));
    // The catalogue comes first; the gallery, challenges and media fill in while it is browsed.
    config.seedTiming = server::SeedTiming::CatalogueFirst;
    // Cached images are keyed by their address, so the server keeps its port from run to run.
    const QString portFile = QDir(config.dataDir).filePath(QStringLiteral("embedded-port"));
    QFile stored(portFile);
    const quint16 preferred = stored.open(QIODevice::ReadOnly) ? quint16(stored.readAll().trimmed().toUInt()) : 0;
    stored.close();
    auto candidate = std::make_unique<server::EmbeddedServer>(config, preferred);
    QString reason;
    // Seeding a fresh install takes a while: show the window meanwhile, requests wait for it.
    if (!candidate->Start(&reason, server::EmbeddedServer::Ready::Listening)) {
      if (error) *error = QStringLiteral("the embedded server did not start: %1").arg(reason);
      return false;
    }
    if (candidate->Port() != preferred) {
      QSaveFile file(portFile);
      if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::number(candidate->Port()));
        file.commit();
      }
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
