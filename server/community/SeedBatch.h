#pragma once

#include "server/ServerContext.h"
#include "server/community/SeedUsers.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace server {

// One seeding of a community table (the gallery, the challenges). Its pictures are made and
// written first, off the database, and its rows then stored in one short transaction, so that
// requests that write meanwhile hardly wait. When it fails the rows are rolled back and the files
// it wrote (artworks, and the photos of sample users it created) are removed, so a failed start
// leaves neither behind; the first reason given is the one reported.
class SeedBatch {
 public:
  // `what` names the seeded content in the reasons, as in "Cannot start seeding the gallery.".
  SeedBatch(ServerContext& context, QString what, QString* error);

  // Before the transaction: writes the photos of the sample users that do not exist yet.
  void MakeUserPhotos();
  // An artwork stem written for this batch, removed again if it fails.
  void Wrote(const QString& stem) { written.append(stem); }
  // Starts the transaction and makes sure the sample users exist (SeedUsers::Count() of them):
  // their ids, or nullopt once the batch has failed.
  std::optional<QList<qint64>> Begin();
  // Rolls back, removes what was written and reports `reason`; always false, so a seeder can
  // `return batch.Fail(...)`.
  bool Fail(const QString& reason);
  bool Commit();

 private:
  ServerContext& context;
  QString what;
  QString* error;
  QStringList written;
  QStringList photos;  // of the sample users this batch created, paths under the media folder
  SeedUsers::Photos userPhotos;
  QElapsedTimer held;  // since Begin: how long the transaction kept other writers waiting
};

}  // namespace server
