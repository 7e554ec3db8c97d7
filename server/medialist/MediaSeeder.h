#pragma once

#include "server/ServerContext.h"

#include <QString>

namespace server {

// Generates the media lists on first start: synthesised tunes encoded as MPEG audio (the first
// one with id 16, the app's default track) and tutorial videos of catalogue pictures being
// filled, encoded as MP4. A missing encoder only leaves its files out (and says so in the log);
// the next start tries again, since each list is seeded while it is empty.
class MediaSeeder {
 public:
  static constexpr qint64 kFirstTrackId = 16;
  static bool SeedIfEmpty(ServerContext& context, QString* error);

 private:
  static bool SeedMusic(ServerContext& context, QString* error);
  static bool SeedTutorials(ServerContext& context, QString* error);
};

}  // namespace server
