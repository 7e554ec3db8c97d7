#include "server/storage/Database.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>
#include <QtDebug>

namespace server {

namespace {

QString NextConnectionName() {
  static QAtomicInteger<quint64> counter;
  return QStringLiteral("plumvale-server-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

Database::Database(QString connectionName, SqlDialect dialect)
    : connectionName(std::move(connectionName)), dialect(dialect) {}

std::unique_ptr<Database> Database::Open(const QString& location, QString* error) {
  const bool postgres = location.startsWith(QLatin1String("postgresql://")) ||
                        location.startsWith(QLatin1String("postgres://"));
  std::unique_ptr<Database> result(new Database(NextConnectionName(),
                                                postgres ? SqlDialect::Postgres : SqlDialect::Sqlite));
  QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                              result->connectionName);
  if (postgres) {
    const QUrl url(location);
    db.setHostName(url.host().isEmpty() ? QStringLiteral("localhost") : url.host());
    if (url.port() > 0) db.setPort(url.port());
    db.setUserName(url.userName(QUrl::FullyDecoded));
    db.setPassword(url.password(QUrl::FullyDecoded));
    db.setDatabaseName(url.path(QUrl::FullyDecoded).mid(1));
    // Further options (sslmode=require, ...) pass through as connection options.
    QStringList options;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
      options.append(key + QLatin1Char('=') + value);
    db.setConnectOptions(options.join(QLatin1Char(';')));
  } else {
    db.setDatabaseName(location);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  }
  result->db = db;
  if (!db.open()) {
    // The error text of a PostgreSQL driver may repeat the address; the password is never in it.
    if (error) *error = QStringLiteral("Cannot open the database: %1").arg(db.lastError().text());
    return nullptr;
  }
  if (!postgres) {
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
      if (!result->Run(QString::fromLatin1(pragma))) {
        if (error) *error = QStringLiteral("Cannot set up the database: %1").arg(QString::fromLatin1(pragma));
        return nullptr;
      }
    }
  }
  return result;
}

Database::~Database() {
  prepared.clear();
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(connectionName);
}

std::optional<QSqlQuery> Database::Run(const QString& sql, const QVariantList& values) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  // Statements without values run directly: PostgreSQL cannot prepare DDL.
  if (values.isEmpty()) {
    if (!query.exec(sql)) {
      qWarning().noquote() << "SQL failed:" << query.lastError().text() << "in" << sql;
      return std::nullopt;
    }
    return query;
  }
  if (!query.prepare(sql)) {
    qWarning().noquote() << "SQL prepare failed:" << query.lastError().text() << "in" << sql;
    return std::nullopt;
  }
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) {
    qWarning().noquote() << "SQL failed:" << query.lastError().text() << "in" << sql;
    return std::nullopt;
  }
  return query;
}

QSqlQuery* Database::RunPrepared(const QString& sql, const QVariantList& values) {
  auto it = prepared.find(sql);
  if (it == prepared.end()) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
      qWarning().noquote() << "SQL prepare failed:" << query.lastError().text() << "in" << sql;
      return nullptr;
    }
    it = prepared.insert(sql, std::move(query));
  }
  QSqlQuery& query = *it;
  query.finish();
  for (qsizetype i = 0; i < values.size(); ++i) query.bindValue(int(i), values[i]);
  if (!query.exec()) {
    qWarning().noquote() << "SQL failed:" << query.lastError().text() << "in" << sql;
    return nullptr;
  }
  return &query;
}

std::optional<qint64> Database::Insert(const QString& sql, const QVariantList& values) {
  if (dialect == SqlDialect::Postgres) {
    auto query = Run(sql + QStringLiteral(" RETURNING id"), values);
    if (!query || !query->next()) return std::nullopt;
    return query->value(0).toLongLong();
  }
  auto query = Run(sql, values);
  if (!query) return std::nullopt;
  const QVariant id = query->lastInsertId();
  if (!id.isValid()) return std::nullopt;
  return id.toLongLong();
}

std::optional<QVariant> Database::Scalar(const QString& sql, const QVariantList& values) {
  auto query = Run(sql, values);
  if (!query || !query->next()) return std::nullopt;
  return query->value(0);
}

bool Database::Begin() { return db.transaction(); }
bool Database::Commit() { return db.commit(); }
void Database::Rollback() { db.rollback(); }

QString Database::Adapt(QString sql) const {
  if (dialect == SqlDialect::Postgres) {
    sql.replace(QLatin1String("{pk}"), QLatin1String("BIGSERIAL PRIMARY KEY"));
  } else {
    sql.replace(QLatin1String("{pk}"), QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"));
  }
  sql.replace(QLatin1String("{bigint}"), QLatin1String("BIGINT"));
  return sql;
}

}  // namespace server
