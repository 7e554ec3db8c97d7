#pragma once

#include "server/ServerContext.h"

#include <QString>

namespace server {

// Fills an empty challenge table on first start: one running, one ended, one never-ending and
// one upcoming challenge, each offering catalogue pictures as designs, with entries coloured by
// the sample users and votes from the others.
class ChallengeSeeder {
 public:
  static bool SeedIfEmpty(ServerContext& context, QString* error);
};

}  // namespace server
