#include "server/EmbeddedServer.h"

#include "server/Server.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

namespace server {

class EmbeddedServer::Thread : public QThread {
 public:
  explicit Thread(ServerConfig config) : config(std::move(config)) {}

  // Waits until the service listens or has failed.
  bool WaitStarted(QString* error, QString* baseUrl, quint16* port) {
    QMutexLocker lock(&mutex);
    while (!done) started.wait(&mutex);
    if (error) *error = startError;
    *baseUrl = url;
    *port = listenPort;
    return ok;
  }

 protected:
  void run() override {
    // Everything the service owns is made and destroyed on this thread, database connection
    // included, since neither sockets nor connections may change threads.
    Server server(config);
    QString error;
    const bool success = server.Start(&error);
    {
      QMutexLocker lock(&mutex);
      ok = success;
      startError = error;
      url = server.BaseUrl();
      listenPort = server.Port();
      done = true;
      started.wakeAll();
    }
    if (success) exec();
  }

 private:
  ServerConfig config;
  QMutex mutex;
  QWaitCondition started;
  bool done = false;
  bool ok = false;
  QString startError;
  QString url;
  quint16 listenPort = 0;
};

EmbeddedServer::EmbeddedServer(ServerConfig config, quint16 preferredPort) : config(std::move(config)) {
  this->config.host = QStringLiteral("127.0.0.1");
  this->config.port = preferredPort;
  this->config.fallbackToFreePort = true;
}

EmbeddedServer::~EmbeddedServer() { Stop(); }

bool EmbeddedServer::Start(QString* error) {
  if (thread) {
    if (error) *error = QStringLiteral("The embedded server is already running.");
    return false;
  }
  thread = std::make_unique<Thread>(config);
  thread->setObjectName(QStringLiteral("plumvale-server"));
  thread->start();
  if (!thread->WaitStarted(error, &baseUrl, &port)) {
    thread->wait();
    thread.reset();
    return false;
  }
  return true;
}

void EmbeddedServer::Stop() {
  if (!thread) return;
  thread->quit();
  thread->wait();
  thread.reset();
  baseUrl.clear();
  port = 0;
}

bool EmbeddedServer::IsRunning() const { return thread != nullptr; }
QString EmbeddedServer::BaseUrl() const { return baseUrl; }
quint16 EmbeddedServer::Port() const { return port; }

}  // namespace server
