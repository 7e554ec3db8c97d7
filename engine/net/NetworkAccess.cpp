#include "engine/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QPointer>
#include <QThread>

#include "engine/io/DataFolder.h"

namespace plumvale {
namespace {

QPointer<QNetworkAccessManager> manager;
NetworkAccess::Timeouts timeouts;

}  // namespace

QNetworkAccessManager& NetworkAccess::Manager() {
  Q_ASSERT(QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread());
  if (!manager) {
    // Owned by the application object, so it goes before Qt does at exit.
    manager = new QNetworkAccessManager(QCoreApplication::instance());
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(DataFolder::FilePath(QStringLiteral("httpCache")));
    manager->setCache(cache);
  }
  return *manager;
}

NetworkAccess::Timeouts NetworkAccess::DefaultTimeouts() { return timeouts; }

void NetworkAccess::SetDefaultTimeouts(Timeouts value) { timeouts = value; }

}  // namespace plumvale
