/*
 * Brings an area's schema up to date by running the steps above its highest recorded version, in
 * list order. Apply() first makes sure the record table exists, because reading the version
 * depends on it. Each step's statements and its record row share one transaction, so a later run
 * continues after the last step committed.
 */
#include "server/storage/Migrator.h"

#include <QDateTime>

namespace server {

namespace {

bool EnsureTable(Database& db) {
  return db.Run(db.Adapt(QStringLiteral(
             "CREATE TABLE IF NOT EXISTS schema_migrations (area TEXT NOT NULL, version INTEGER NOT NULL, "
             "name TEXT NOT NULL, applied_at {bigint} NOT NULL, PRIMARY KEY (area, version))")))
      .has_value();
}

int ReadVersion(Database& db, const QString& area) {
  // MAX over no matching rows is NULL, which converts to 0, so a new area starts at step 1.
  const auto value = db.Scalar(QStringLiteral("SELECT MAX(version) FROM schema_migrations WHERE area = ?"), {area});
  return value ? value->toInt() : 0;
}

}  // namespace

int Migrator::CurrentVersion(Database& db, const QString& area) {
  if (!EnsureTable(db)) return 0;
  return ReadVersion(db, area);
}

bool Migrator::Apply(Database& db, const QString& area, const QList<Migration>& migrations, QString* error) {
  if (!EnsureTable(db)) {
    if (error) *error = QStringLiteral("Cannot create the migrations table.");
    return false;
  }
  const int current = ReadVersion(db, area);
  int expected = 1;
  for (const Migration& migration : migrations) {
    // Checked before the skip, so applied steps must be numbered correctly too. With 1, 2, 4 on an
    // empty area, steps 1 and 2 stay committed and 4 is refused.
    if (migration.version != expected++) {
      if (error) *error = QStringLiteral("Migrations of %1 are not numbered 1, 2, 3, ...").arg(area);
      return false;
    }
    if (migration.version <= current) continue;
    if (!db.Begin()) {
      if (error) *error = QStringLiteral("Cannot start a transaction for migration %1.%2").arg(area).arg(migration.version);
      return false;
    }
    bool ok = true;
    for (const QString& statement : migration.statements) {
      if (!db.Run(db.Adapt(statement))) {
        ok = false;
        break;
      }
    }
    // Skipped after a failed statement, so a failed step is not recorded.
    ok = ok && db.Run(QStringLiteral("INSERT INTO schema_migrations (area, version, name, applied_at) VALUES (?, ?, ?, ?)"),
                      {area, migration.version, migration.name, QDateTime::currentSecsSinceEpoch()});
    if (!ok || !db.Commit()) {
      db.Rollback();
      if (error) *error = QStringLiteral("Migration %1.%2 (%3) failed.").arg(area).arg(migration.version).arg(migration.name);
      return false;
    }
  }
  return true;
}

}  // namespace server
