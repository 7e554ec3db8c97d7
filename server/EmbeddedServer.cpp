#include "server/EmbeddedServer.h"

#include "server/Server.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

namespace server {

class EmbeddedServer::Thread : public QThread {
 public:
  Thread(ServerConfig config, Ready ready) : config(std::move(config)), ready(ready) {}

  // Waits until the service listens (seeding may still be going on) or has failed.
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
    // With Ready::Listening the caller goes on as soon as the port is bound: seeding a fresh data
    // folder then runs here while the app shows its first screens, and early requests wait in the
    // listen queue.
    auto listening = [&] {
      if (ready == Ready::Listening) Report(true, QString(), server);
    };
    const bool success = server.Start(&error, listening);
    if (!success) {
      if (done) qWarning("plumvale-server: %s", qPrintable(error));
      else Report(false, error, server);
      return;
    }
    if (!done) Report(true, QString(), server);
    exec();
  }

 private:
  void Report(bool success, const QString& error, const Server& server) {
    QMutexLocker lock(&mutex);
    ok = success;
    startError = error;
    url = server.BaseUrl();
    listenPort = server.Port();
    done = true;
    started.wakeAll();
  }

  ServerConfig config;
  Ready ready;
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

bool EmbeddedServer::Start(QString* error, Ready ready) {
  if (thread) {
    if (error) *error = QStringLiteral("The embedded server is already running.");
    return false;
  }
  thread = std::make_unique<Thread>(config, ready);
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
