#include "server/ServerShared.h"

#include <QUuid>

#include <chrono>

namespace server {

namespace {

qint64 SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ServerShared::ServerShared(const ServerConfig& config)
    : instance(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      signIns(config.signInLimits, config.clockMs ? config.clockMs : SteadyMs),
      bodyBudget(std::make_shared<BodyBudget>(config.maxPendingBodyBytes)),
      hashing(config.passwordThreads) {}

}  // namespace server
