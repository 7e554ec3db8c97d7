#pragma once

#include <QString>
#include <QStringList>

namespace server {

// One versioned step of an area's schema. Versions count up from 1 within an area; a step is
// applied once, in its own transaction, and recorded in `schema_migrations`. Statements may use
// the portable words of Database::Adapt.
struct Migration {
  int version = 0;
  QString name;
  QStringList statements;
};

}  // namespace server
