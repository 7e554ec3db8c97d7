#pragma once

#include "server/ServerContext.h"
#include "server/catalogue/SeedCatalogue.h"

#include <QList>
#include <QString>

#include <optional>

namespace server {

// Fills an empty catalogue on first start so a fresh server is useful at once: the content
// library's sample catalogue when it is built in, otherwise (or when asked) a generated set.
// Files end up under media/catalogue/; the database keeps paths relative to the media folder.
class CatalogueSeeder {
 public:
  static bool SeedIfEmpty(ServerContext& context, QString* error);
  // Imports categories as given; used by SeedIfEmpty and by tools that load a catalogue.
  static bool Import(ServerContext& context, const QList<SeedCategory>& categories, QString* error);

 private:
  static std::optional<QList<SeedCategory>> Load(ServerContext& context, QString* error);
};

}  // namespace server
