#include "server/ServerContext.h"

#include <QDir>
#include <QUrl>

namespace server {

ServerContext::ServerContext(const ServerConfig& config, ServerShared& shared, Database& db, QString dataDir,
                             QString mediaRoot)
    : config(config),
      db(db),
      dataDir(std::move(dataDir)),
      mediaRoot(std::move(mediaRoot)),
      shared(shared),
      cache(shared.cacheVersions),
      auth(db),
      passwords(config.passwordCost),
      outbox(QDir(this->dataDir).filePath(QStringLiteral("outbox"))),
      signIns(shared.signIns),
      hashing(shared.hashing) {
  if (db.Dialect() != SqlDialect::Postgres) return;
  cache.announce = [this](const QString& tag) {
    this->db.Scalar(QStringLiteral("SELECT pg_notify(?, ?)"),
                    {QString::fromLatin1(kChangesChannel), this->shared.instance + QLatin1Char(' ') + tag});
  };
}

void ServerContext::ListenForChanges() {
  CacheVersions& versions = shared.cacheVersions;
  const QString self = shared.instance;
  db.Listen(QString::fromLatin1(kChangesChannel), [&versions, self](const QString& payload) {
    const qsizetype space = payload.indexOf(QLatin1Char(' '));
    if (space < 0 || payload.left(space) == self) return;
    const QString tag = payload.mid(space + 1);
    if (tag.isEmpty()) versions.BumpAll();
    else versions.Bump(tag);
  });
}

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
