#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct sqlite3_stmt;

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace server {

class SqlRow;

enum class SqlDialect { Sqlite, Postgres };

// One connection to the service's database: a SQLite file (WAL mode) or a PostgreSQL server
// given as a postgresql:// URL. All SQL goes through here with bound values, so no request text
// is ever spliced into a statement. A connection belongs to the thread that opened it.
//
// SQLite lets one connection write at a time: every connection of this process to one file
// shares a write lock, taken for each statement that is not a SELECT and for a whole transaction
// (begun IMMEDIATE, so it never has to upgrade a read to a write half-way and fail). Writers on
// several threads then queue in the process instead of spinning in SQLite's busy handler, and
// readers go on beside them (WAL).
class Database {
 public:
  // `location` is a SQLite file path or "postgresql://user:password@host:port/name".
  static std::unique_ptr<Database> Open(const QString& location, QString* error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  SqlDialect Dialect() const { return dialect; }

  // Runs one statement; the answer is positioned before its first row. Failures are logged
  // (statement only, never the bound values, which may hold secrets) and give nullopt.
  std::optional<QSqlQuery> Run(const QString& sql, const QVariantList& values = {});
  // For statements run on every request: prepared the first time and kept for the connection's
  // life, and each row handed to `row` as it is read (on SQLite straight from the library's
  // buffers, with no QVariant per value). Answers false when the statement failed.
  bool ForEachRow(const QString& sql, const QVariantList& values, const std::function<void(const SqlRow&)>& row);
  // Runs an INSERT and answers the new row's `id`.
  std::optional<qint64> Insert(const QString& sql, const QVariantList& values);
  // First column of the first row, or nullopt when there is no row or the statement failed.
  std::optional<QVariant> Scalar(const QString& sql, const QVariantList& values = {});

  // After a row was inserted with an id of its own: moves PostgreSQL's sequence of `table`.id past
  // every id in the table, so the next auto-numbered row does not collide with it (SQLite does
  // this itself). `table` is one of the service's own names, never request text.
  bool AdvanceIdSequence(const QString& table);

  bool Begin();
  bool Commit();
  void Rollback();

  // PostgreSQL: `received` is called on this connection's thread with the payload of every
  // NOTIFY on `channel` sent through another connection. Answers false on SQLite.
  bool Listen(const QString& channel, std::function<void(const QString& payload)> received);

  // Replaces the dialect words of portable DDL: {pk} an auto-numbered primary key, {bigint}.
  QString Adapt(QString sql) const;

 private:
  Database(QString connectionName, SqlDialect dialect);
  bool ForEachSqliteRow(const QString& sql, const QVariantList& values, const std::function<void(const SqlRow&)>& row);
  // Holds the write lock while a statement that may write runs outside a transaction.
  std::unique_lock<std::mutex> WriteLockFor(const QString& sql);

  QString connectionName;
  SqlDialect dialect;
  QSqlDatabase db;
  QHash<QString, QSqlQuery> prepared;               // PostgreSQL
  QHash<QString, sqlite3_stmt*> sqlitePrepared;     // SQLite
  std::shared_ptr<std::mutex> writeLock;            // SQLite: shared by the connections to one file
  std::unique_lock<std::mutex> transaction;         // SQLite: held from Begin to Commit or Rollback
};

}  // namespace server
