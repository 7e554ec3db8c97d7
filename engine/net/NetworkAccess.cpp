/*
 * Creates the application's shared network manager on first use, gives it a disk cache and counts
 * the requests that run through it. The count rises as a request is created and falls once when
 * its reply ends. The default time-outs are only stored and handed out here; the manager does not
 * apply them.
 */
#include "engine/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <memory>
#include <utility>

#include "engine/io/DataFolder.h"

namespace engine {
namespace {

// Turns null when the application object deletes the manager, so no dangling pointer remains.
QPointer<QNetworkAccessManager> manager;
NetworkAccess::Timeouts timeouts;
int inFlight = 0;

// Counts the requests it makes until each has finished (or is destroyed unfinished).
class CountingAccessManager : public QNetworkAccessManager {
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override {
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, data);
    ++inFlight;
    // Shared by both connections below: finished and destroyed normally both fire for one reply,
    // and only the first finds true and lowers the count.
    auto counted = std::make_shared<bool>(true);
    auto release = [counted] {
      if (std::exchange(*counted, false)) --inFlight;
    };
    connect(reply, &QNetworkReply::finished, this, release);
    connect(reply, &QObject::destroyed, this, release);
    return reply;
  }
};

}  // namespace

QNetworkAccessManager& NetworkAccess::Manager() {
  Q_ASSERT(QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread());
  if (!manager) {
    // Owned by the application object, so it goes before Qt does at exit.
    manager = new CountingAccessManager(QCoreApplication::instance());
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(DataFolder::FilePath(QStringLiteral("httpCache")));
    manager->setCache(cache);
  }
  return *manager;
}

int NetworkAccess::InFlight() { return inFlight; }

NetworkAccess::Timeouts NetworkAccess::DefaultTimeouts() { return timeouts; }

void NetworkAccess::SetDefaultTimeouts(Timeouts value) { timeouts = value; }

}  // namespace engine
