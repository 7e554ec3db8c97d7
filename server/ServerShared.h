#pragma once

#include "server/ServerConfig.h"
#include "server/accounts/PasswordPool.h"
#include "server/accounts/SignInThrottle.h"
#include "server/http/BodyBudget.h"
#include "server/http/CacheVersions.h"

#include <memory>

namespace server {

// What the threads of one server share, each safe to use from any of them: the sign-in limits,
// the versions behind every thread's answer cache, the budget of bodies in progress and the
// password pool.
struct ServerShared {
  explicit ServerShared(const ServerConfig& config);

  // Names this process among the instances of the service on one database.
  const QString instance;
  SignInThrottle signIns;
  CacheVersions cacheVersions;
  std::shared_ptr<BodyBudget> bodyBudget;
  PasswordPool hashing;
};

}  // namespace server
