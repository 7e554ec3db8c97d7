/*
 * Runs one Qt event loop per worker, with everything the loop serves living as locals of run(), so
 * construction and destruction both happen on that thread. Start launches the thread and blocks on
 * a condition variable until run() has reported either a live frontend or an error text. From then
 * on Adopt posts descriptors into the loop, and the destructor ends the loop and joins the thread.
 */
#include "server/ServerWorker.h"

#include "server/ServerContext.h"
#include "server/areas/ServerAreas.h"
#include "server/http/HttpFrontend.h"
#include "server/http/Router.h"
#include "server/storage/Database.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <unistd.h>

namespace server {

class ServerWorker::Thread : public QThread {
 public:
  Thread(const ServerConfig& config, ServerShared& shared, Where where)
      : config(config), shared(shared), where(std::move(where)) {}

  bool WaitReady(QString* error) {
    // Testing done in a loop covers both a report made before this call and a spurious wake-up.
    QMutexLocker lock(&mutex);
    while (!done) ready.wait(&mutex);
    if (error) *error = startError;
    return frontend != nullptr;
  }

  void Adopt(qintptr descriptor) {
    // The frontend is set before the thread reports ready and cleared only after its event loop.
    HttpFrontend* to = frontend;
    if (!to || !QMetaObject::invokeMethod(to, [to, descriptor] { to->Adopt(descriptor); }, Qt::QueuedConnection))
      ::close(int(descriptor));
  }

 protected:
  void run() override {
    QString error;
    const auto db = Database::Open(where.database, &error);
    if (!db) {
      Report(nullptr, error);
      return;
    }
    // Locals die in reverse order: the frontend first, then the router, the areas, the context and
    // last the database. Route handlers hold a pointer to the context, so it must be declared
    // before the router.
    ServerContext context(config, shared, *db, where.dataDir, where.mediaRoot);
    context.publicBase = where.publicBase;
    const auto areas = MakeServerAreas();
    Router router;
    for (const auto& area : areas) area->RegisterRoutes(router, context);
    {
      HttpFrontend http(router, config, shared.bodyBudget);
      if (!http.Attach(where.listening, &error)) {
        Report(nullptr, error);
        return;
      }
      Report(&http, QString());
      exec();
      frontend = nullptr;
    }
  }

 private:
  void Report(HttpFrontend* http, const QString& error) {
    QMutexLocker lock(&mutex);
    frontend = http;
    startError = error;
    done = true;
    ready.wakeAll();
  }

  const ServerConfig& config;
  ServerShared& shared;
  const Where where;
  QMutex mutex;
  QWaitCondition ready;
  bool done = false;
  QString startError;
  std::atomic<HttpFrontend*> frontend{nullptr};
};

ServerWorker::ServerWorker(const ServerConfig& config, ServerShared& shared, Where where)
    : thread(std::make_unique<Thread>(config, shared, std::move(where))) {}

ServerWorker::~ServerWorker() {
  // A QThread must not be destroyed while it runs, so the loop is ended and run() awaited first.
  thread->quit();
  thread->wait();
}

bool ServerWorker::Start(QString* error) {
  thread->setObjectName(QStringLiteral("plumvale-serve"));
  thread->start();
  return thread->WaitReady(error);
}

void ServerWorker::Adopt(qintptr descriptor) { thread->Adopt(descriptor); }

}  // namespace server
