#pragma once

#include "server/ServerConfig.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <mutex>

namespace server {

// Counts failed sign-ins by sign-in name and by address, so that guessing passwords is slow and
// costs the service no hashing: past the limits an attempt is refused before its password is
// checked. A name is locked for `firstLock` once it has `perName` failures within `nameWindow`,
// and every further failure doubles the lock, up to `nameWindow`; an address may fail `perAddress`
// times within `addressWindow`. Names are counted whether or not an account has them, so the
// answer tells nothing about who is registered. Shared by every thread of one server.
class SignInThrottle {
 public:
  using Limits = SignInLimits;
  // `nowMs` answers milliseconds on any steady scale.
  SignInThrottle(const Limits& limits, std::function<qint64()> nowMs);

  // Whole seconds until `name` may be tried again from `address`, or 0 and the attempt is counted
  // as failed, in one step, so attempts sent at once to several threads cannot all pass the
  // limits. Every attempt counts as failed from the moment its password is handed to be checked,
  // so they cannot pass either while the first are still being checked; a success then forgets
  // the name's failures and this attempt's count against the address.
  qint64 Attempt(const QString& name, const QString& address);
  void Succeeded(const QString& name, const QString& address);

 private:
  using Times = std::deque<qint64>;
  static void Expire(Times& times, qint64 before);
  qint64 NameLockedUntil(const Times& times) const;
  qint64 RetryAfter(const QString& name, const QString& address, qint64 now);
  void Sweep(qint64 now);

  std::mutex lock;
  Limits limits;
  std::function<qint64()> nowMs;
  QHash<QString, Times> byName;
  QHash<QString, Times> byAddress;
  qint64 nextSweep = 0;
};

}  // namespace server
