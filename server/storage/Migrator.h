#pragma once

#include "server/storage/Database.h"
#include "server/storage/Migration.h"

#include <QList>
#include <QString>

namespace server {

// Brings an area's tables up to its newest migration. Areas migrate in the order the server
// lists them, so a later area may refer to an earlier one's tables.
class Migrator {
 public:
  static bool Apply(Database& db, const QString& area, const QList<Migration>& migrations, QString* error);
  // The highest applied version of an area, 0 when none.
  static int CurrentVersion(Database& db, const QString& area);
};

}  // namespace server
