#pragma once

#include "server/ServerContext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace server {

// The handful of sample users who publish, enter challenges and vote in a fresh server: each with
// an avatar photo, some featured, some following others. Their password hash is unusable, so
// nobody can sign in as them; the operator may give one a password through a reset.
class SeedUsers {
 public:
  // The users' ids in a fixed order, creating whichever are missing; nullopt when the database
  // refuses. The photo files written for new users (paths relative to the media folder) are
  // added to `written`, so a caller whose transaction fails can remove them with the rows.
  static std::optional<QList<qint64>> Ensure(ServerContext& context, QString* error, QStringList& written);
};

}  // namespace server
