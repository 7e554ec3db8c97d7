#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// Colouring challenges: the challenge lists and one challenge, a challenge's designs, the users'
// entries, entry submission and votes. Seeds running, ended, never-ending and upcoming
// challenges on first start.
class ChallengesArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("challenges"); }
  QList<Migration> Migrations() const override;
  void RegisterRoutes(Router& router, ServerContext& context) override;
  bool Start(ServerContext& context, QString* error) override;
  bool StartsInBackground() const override { return true; }
};

}  // namespace server
