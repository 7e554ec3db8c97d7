#pragma once

#include <QString>
#include <memory>

namespace server {
class EmbeddedServer;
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

 private:
  static std::unique_ptr<server::EmbeddedServer>& Running();
};

}  // namespace app
