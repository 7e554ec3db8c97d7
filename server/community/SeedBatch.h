#pragma once

#include "server/ServerContext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace server {

// One seeding of a community table (the gallery, the challenges) in one transaction. When it
// fails the rows are rolled back and the files it wrote (artworks, and the photos of sample users
// it created) are removed, so a failed start leaves neither behind; the first reason given is the
// one reported.
class SeedBatch {
 public:
  // `what` names the seeded content in the reasons, as in "Cannot start seeding the gallery.".
  SeedBatch(ServerContext& context, QString what, QString* error);

  // Starts the transaction and makes sure the sample users exist: their ids, or nullopt once
  // the batch has failed.
  std::optional<QList<qint64>> Begin();
  // An artwork stem written for this batch, removed again if it fails.
  void Wrote(const QString& stem) { written.append(stem); }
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
};

}  // namespace server
