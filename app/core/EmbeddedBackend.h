#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace server {
class EmbeddedServer;
struct ServerConfig;
}

namespace app {

// The backend the app talks to when none is configured: the service itself, run on its own
// thread on 127.0.0.1 with its data (database, media) in the "server" folder of the data folder,
// so that a fresh install works offline at once.
class EmbeddedBackend {
 public:
  // Keeps `settings.baseUrl` when it is set; otherwise starts the embedded server and puts its
  // address there. False, with the reason, when the server could not start.
  static bool EnsureBaseUrl(QString& baseUrl, QString* error = nullptr);
  // Stops the embedded server, if one was started. Called before the app ends.
  static void Stop();
  static bool IsRunning();

  // Why the embedded server did not start at its last try; empty when it runs or was not asked.
  static QString StartFailure();
  // The server did not start although its database is there: that database may be damaged, and
  // starting afresh is the way out.
  static bool DatabaseMayBeDamaged();
  // Keeps the database (with its journal files) aside under a name of its own and starts the
  // server again on a fresh sample catalogue, putting its address in `baseUrl`. The damaged
  // file's new name is in `keptAs`.
  static bool StartAfresh(QString& baseUrl, QString* keptAs = nullptr, QString* error = nullptr);
  static QString DatabasePath();

  // Changes the configuration the server starts with (a small sample catalogue, in tests).
  static void SetConfigAdjustment(std::function<void(server::ServerConfig&)> adjust);

 private:
  static std::unique_ptr<server::EmbeddedServer>& Running();
};

}  // namespace app
