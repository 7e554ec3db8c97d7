#pragma once

#include "server/ServerContext.h"

#include <QHash>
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
  // Photo files of the sample users that do not exist yet, by username, made before the
  // transaction that stores the users so that it stays short.
  using Photos = QHash<QString, QStringList>;

  // How many sample users there are: Ensure answers this many ids.
  static qsizetype Count();
  // Writes the photos of the sample users missing from the database (paths relative to the media
  // folder, also added to `written` so a failed seeding can remove them). A photo that cannot be
  // written is left out: that user goes without one.
  static Photos MakePhotos(ServerContext& context, QStringList& written);
  // Inside the caller's transaction: the users' ids in a fixed order, creating whichever are
  // missing with their photo from `photos`; nullopt when the database refuses.
  static std::optional<QList<qint64>> Ensure(ServerContext& context, const Photos& photos, QString* error);
};

}  // namespace server
