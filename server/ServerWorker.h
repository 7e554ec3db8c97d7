#pragma once

#include "server/ServerConfig.h"
#include "server/ServerShared.h"

#include <QString>

#include <memory>

namespace server {

// One serving thread with a database connection, an answer cache, the areas' routes and an HTTP
// frontend of its own, all made and destroyed on that thread. The ConnectionDealer hands it
// connections; what it shares with the other threads is in ServerShared.
class ServerWorker {
 public:
  struct Where {
    QString database;
    QString dataDir;
    QString mediaRoot;
    QString publicBase;
    qintptr listening = -1;  // the dealer's socket
  };
  ServerWorker(const ServerConfig& config, ServerShared& shared, Where where);
  // Stops the thread; connections it serves are closed.
  ~ServerWorker();
  ServerWorker(const ServerWorker&) = delete;
  ServerWorker& operator=(const ServerWorker&) = delete;

  // Starts the thread and waits until it can take connections (or failed).
  bool Start(QString* error);
  // From any thread, once started.
  void Adopt(qintptr descriptor);

 private:
  class Thread;
  std::unique_ptr<Thread> thread;
};

}  // namespace server
