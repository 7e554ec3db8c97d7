#pragma once

#include "server/ServerConfig.h"

#include <QString>

#include <memory>

namespace server {

// Runs the service on a thread of its own, listening on 127.0.0.1 on a free port, for the app
// when no backend address is configured and for tests. Start() returns once the service is ready
// (or failed); the destructor stops it.
class EmbeddedServer {
 public:
  // The host is always 127.0.0.1, whatever `config` says. The port is `preferredPort` when it is
  // free (so addresses the app has cached stay valid across runs), otherwise any free one.
  explicit EmbeddedServer(ServerConfig config, quint16 preferredPort = 0);
  ~EmbeddedServer();
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  enum class Ready {
    Seeded,     // Start returns once seeding a fresh data folder is done
    Listening,  // Start returns once the port is bound; requests wait until seeding is done
  };
  bool Start(QString* error = nullptr, Ready ready = Ready::Seeded);
  void Stop();
  bool IsRunning() const;
  // For example "http://127.0.0.1:41234"; empty until started.
  QString BaseUrl() const;
  quint16 Port() const;

 private:
  class Thread;
  ServerConfig config;
  std::unique_ptr<Thread> thread;
  QString baseUrl;
  quint16 port = 0;
};

}  // namespace server
