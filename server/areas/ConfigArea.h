#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// Service-wide settings the app reads: the current app version and how urgent an update is.
class ConfigArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("config"); }
  void RegisterRoutes(Router& router, ServerContext& context) override;
};

}  // namespace server
