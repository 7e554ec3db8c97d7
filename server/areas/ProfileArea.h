#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// The signed-in user's profile (settings, photo, e-mail, deletion) and the public side of
// accounts: profile figures, follows, the following list and the featured users.
class ProfileArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("profile"); }
  void RegisterRoutes(Router& router, ServerContext& context) override;
};

}  // namespace server
