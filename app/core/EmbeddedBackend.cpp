#include "app/core/EmbeddedBackend.h"

#include <QDir>
#include <QFile>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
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
