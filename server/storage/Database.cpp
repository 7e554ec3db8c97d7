#include "server/storage/Database.h"

#include "server/storage/SqlRow.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>
#include <QtDebug>

#include <sqlite3.h>

#include <map>

namespace server {

namespace {

QString NextConnectionName() {
  static QAtomicInteger<quint64> counter;
  return QStringLiteral("plumvale-server-%1").arg(counter.fetchAndAddRelaxed(1));
}

// One lock per database file, for as long as a connection to it is open.
std::shared_ptr<std::mutex> WriteLockOf(const QString& file) {
  static std::mutex registryLock;
  static std::map<QString, std::weak_ptr<std::mutex>> registry;
  const QString key = QFileInfo(file).absoluteFilePath();
  const std::lock_guard<std::mutex> guard(registryLock);
  for (auto it = registry.begin(); it != registry.end();) it = it->second.expired() ? registry.erase(it) : std::next(it);
  std::weak_ptr<std::mutex>& slot = registry[key];
  auto lock = slot.lock();
  if (!lock) {
    lock = std::make_shared<std::mutex>();
    slot = lock;
  }
  return lock;
}

bool Reads(const QString& sql) {
  const QStringView text = QStringView(sql).trimmed();
  return text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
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
    result->writeLock = WriteLockOf(location);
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
  if (transaction.owns_lock()) Rollback();
  prepared.clear();
  for (sqlite3_stmt* statement : std::as_const(sqlitePrepared)) sqlite3_finalize(statement);
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(connectionName);
}

std::unique_lock<std::mutex> Database::WriteLockFor(const QString& sql) {
  if (!writeLock || transaction.owns_lock() || Reads(sql)) return {};
  return std::unique_lock<std::mutex>(*writeLock);
}

std::optional<QSqlQuery> Database::Run(const QString& sql, const QVariantList& values) {
  const auto writing = WriteLockFor(sql);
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

namespace {

class QueryRow : public SqlRow {
 public:
  explicit QueryRow(const QSqlQuery& query) : query(query) {}
  qint64 Int(int column) const override { return query.value(column).toLongLong(); }
  QByteArrayView Text(int column) const override {
    texts[column] = query.value(column).toString().toUtf8();
    return texts[column];
  }

 private:
  const QSqlQuery& query;
  mutable QHash<int, QByteArray> texts;
};

class SqliteRow : public SqlRow {
 public:
  explicit SqliteRow(sqlite3_stmt* statement) : statement(statement) {}
  qint64 Int(int column) const override { return sqlite3_column_int64(statement, column); }
  QByteArrayView Text(int column) const override {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(statement, column) : 0);
  }

 private:
  sqlite3_stmt* statement;
};

}  // namespace

bool Database::ForEachRow(const QString& sql, const QVariantList& values, const std::function<void(const SqlRow&)>& row) {
  if (dialect == SqlDialect::Sqlite) return ForEachSqliteRow(sql, values, row);
  auto it = prepared.find(sql);
  if (it == prepared.end()) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
      qWarning().noquote() << "SQL prepare failed:" << query.lastError().text() << "in" << sql;
      return false;
    }
    it = prepared.insert(sql, std::move(query));
  }
  QSqlQuery& query = *it;
  for (qsizetype i = 0; i < values.size(); ++i) query.bindValue(int(i), values[i]);
  if (!query.exec()) {
    qWarning().noquote() << "SQL failed:" << query.lastError().text() << "in" << sql;
    return false;
  }
  const QueryRow current(query);
  while (query.next()) row(current);
  query.finish();
  return true;
}

bool Database::ForEachSqliteRow(const QString& sql, const QVariantList& values,
                                const std::function<void(const SqlRow&)>& row) {
  auto it = sqlitePrepared.find(sql);
  if (it == sqlitePrepared.end()) {
    auto* handle = *static_cast<sqlite3* const*>(db.driver()->handle().constData());
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (!handle || sqlite3_prepare_v3(handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr) != SQLITE_OK) {
      qWarning().noquote() << "SQL prepare failed:" << (handle ? sqlite3_errmsg(handle) : "no connection") << "in" << sql;
      sqlite3_finalize(statement);
      return false;
    }
    it = sqlitePrepared.insert(sql, statement);
  }
  sqlite3_stmt* statement = *it;
  const auto writing = WriteLockFor(sql);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  for (int i = 0; i < int(values.size()); ++i) {
    const QVariant& value = values[i];
    switch (value.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::UInt:
      case QMetaType::Bool: sqlite3_bind_int64(statement, i + 1, value.toLongLong()); break;
      case QMetaType::Double: sqlite3_bind_double(statement, i + 1, value.toDouble()); break;
      default:
        if (value.isNull()) {
          sqlite3_bind_null(statement, i + 1);
        } else {
          const QByteArray utf8 = value.toString().toUtf8();
          sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
  }
  const SqliteRow current(statement);
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) row(current);
  if (step != SQLITE_DONE) {
    qWarning().noquote() << "SQL failed:" << sqlite3_errmsg(sqlite3_db_handle(statement)) << "in" << sql;
    sqlite3_reset(statement);
    return false;
  }
  sqlite3_reset(statement);
  return true;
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

bool Database::AdvanceIdSequence(const QString& table) {
  if (dialect != SqlDialect::Postgres) return true;
  return Scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'id'), COALESCE(MAX(id), 0) + 1, false) FROM %1")
                    .arg(table))
      .has_value();
}

bool Database::Begin() {
  if (dialect == SqlDialect::Postgres) return db.transaction();
  if (transaction.owns_lock()) return false;
  transaction = std::unique_lock<std::mutex>(*writeLock);
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
    qWarning().noquote() << "SQL failed:" << query.lastError().text() << "in BEGIN IMMEDIATE";
    transaction = {};
    return false;
  }
  return true;
}

bool Database::Commit() {
  if (dialect == SqlDialect::Postgres) return db.commit();
  if (!transaction.owns_lock()) return false;
  QSqlQuery query(db);
  const bool committed = query.exec(QStringLiteral("COMMIT"));
  if (!committed) {
    qWarning().noquote() << "SQL failed:" << query.lastError().text() << "in COMMIT";
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
  }
  transaction = {};
  return committed;
}

void Database::Rollback() {
  if (dialect == SqlDialect::Postgres) {
    db.rollback();
    return;
  }
  if (!transaction.owns_lock()) return;
  QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
  transaction = {};
}

bool Database::Listen(const QString& channel, std::function<void(const QString& payload)> received) {
  if (dialect != SqlDialect::Postgres) return false;
  QSqlDriver* driver = db.driver();
  if (!driver->subscribeToNotification(channel)) return false;
  QObject::connect(driver, &QSqlDriver::notification, driver,
                   [channel, received = std::move(received)](const QString& name, QSqlDriver::NotificationSource source,
                                                             const QVariant& payload) {
                     if (name == channel && source == QSqlDriver::OtherSource) received(payload.toString());
                   });
  return true;
}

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
