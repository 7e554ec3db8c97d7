#include "server/ServerContext.h"

#include <QDir>
#include <QUrl>

#include <chrono>

namespace server {

namespace {

qint64 SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ServerContext::ServerContext(const ServerConfig& config, Database& db, QString dataDir, QString mediaRoot)
    : config(config),
      db(db),
      dataDir(std::move(dataDir)),
      mediaRoot(std::move(mediaRoot)),
      auth(db),
      passwords(config.passwordCost),
      outbox(QDir(this->dataDir).filePath(QStringLiteral("outbox"))),
      signIns(config.signInLimits, config.clockMs ? config.clockMs : SteadyMs),
      hashing(config.passwordThreads) {}

QString ServerContext::MediaUrl(const QString& relativePath) const {
  QStringList encoded;
  for (const QString& part : relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(part)));
  return publicBase + QStringLiteral("/media/") + encoded.join(QLatin1Char('/'));
}

QJsonValue ServerContext::MediaUrlOrNull(const QString& relativePath) const {
  if (relativePath.isEmpty()) return QJsonValue::Null;
  return MediaUrl(relativePath);
}

}  // namespace server
