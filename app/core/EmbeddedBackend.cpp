#include "app/core/EmbeddedBackend.h"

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
    config.dataDir = plumvale::DataFolder::FilePath(QStringLiteral("server"));
    auto candidate = std::make_unique<server::EmbeddedServer>(config);
    QString reason;
    if (!candidate->Start(&reason)) {
      if (error) *error = QStringLiteral("the embedded server did not start: %1").arg(reason);
      return false;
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
