/*
 * Ties the files and the rows of one seeding together, so that both can be undone at once.
 * Pictures are written and noted first, then Begin opens the transaction, the caller stores its
 * rows, and Commit or Fail ends it. A failed Begin or Commit has already gone through Fail, so the
 * caller only has to return.
 */
#include "server/community/SeedBatch.h"

#include "server/community/ArtworkFiles.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

namespace server {

SeedBatch::SeedBatch(ServerContext& context, QString what, QString* error)
    : context(context), what(std::move(what)), error(error) {}

void SeedBatch::MakeUserPhotos() { userPhotos = SeedUsers::MakePhotos(context, photos); }

std::optional<QList<qint64>> SeedBatch::Begin() {
  held.start();
  if (!context.db.Begin()) {
    Fail(QStringLiteral("Cannot start seeding %1.").arg(what));
    return std::nullopt;
  }
  const auto users = SeedUsers::Ensure(context, userPhotos, error);
  if (!users || users->isEmpty()) {
    Fail(QStringLiteral("Cannot create the sample users."));
    return std::nullopt;
  }
  return users;
}

bool SeedBatch::Fail(const QString& reason) {
  context.db.Rollback();
  for (const QString& stem : written) ArtworkFiles::Remove(context, stem);
  // The users these photos belong to were created in the rolled-back transaction.
  for (const QString& path : photos) QFile::remove(QDir(context.mediaRoot).filePath(path));
  // SeedUsers::Ensure may already have set a more exact reason, and that one is kept.
  if (error && error->isEmpty()) *error = reason;
  return false;
}

bool SeedBatch::Commit() {
  if (!context.db.Commit()) return Fail(QStringLiteral("Cannot finish seeding %1.").arg(what));
  qInfo().noquote() << "plumvale-server: stored" << what << "in" << held.elapsed() << "ms";
  return true;
}

}  // namespace server
