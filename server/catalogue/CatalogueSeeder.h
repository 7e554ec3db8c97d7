#pragma once

#include "server/ServerContext.h"
#include "server/catalogue/SeedCatalogue.h"

#include <QList>
#include <QString>

#include <optional>

namespace server {

// Fills an empty catalogue on first start so a fresh server is useful at once: the content
// library's sample catalogue when it is built in (prepared at build time when that copy matches,
// otherwise generated on the spot), else (or when asked) a small generated set. Files end up
// under media/catalogue/; the database keeps paths relative to the media folder.
class CatalogueSeeder {
 public:
  static bool SeedIfEmpty(ServerContext& context, QString* error);
  // Imports categories as given, all or nothing: when it fails, neither rows nor the files it
  // put into the media folder stay behind. Used by SeedIfEmpty and by tools that load a catalogue.
  static bool Import(ServerContext& context, const QList<SeedCategory>& categories, QString* error);
  // Where the catalogue made at build time is looked for when the settings name none: beside
  // the programs, in ../share/plumvale/catalogue.
  static QString DefaultPreparedFolder();

 private:
  static std::optional<QList<SeedCategory>> Load(ServerContext& context, QString* error);
  static void RemoveUnreferencedImports(const ServerContext& context);
};

}  // namespace server
