#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// The media lists: music tracks ("?category=audio") and tutorial videos ("?category=video"),
// whose files are served under "/media/". Generates both on first start.
class MediaListArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("medialist"); }
  QList<Migration> Migrations() const override;
  void RegisterRoutes(Router& router, ServerContext& context) override;
  bool Start(ServerContext& context, QString* error) override;
  bool StartsInBackground() const override { return true; }
};

}  // namespace server
