#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// Accounts: the user tables, sign-in (tokens), registration and password reset. The signed-in
// user's own profile and the social lists are ProfileArea.
class AccountsArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("accounts"); }
  QList<Migration> Migrations() const override;
  void RegisterRoutes(Router& router, ServerContext& context) override;
};

}  // namespace server
