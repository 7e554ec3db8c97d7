/*
 * Keeps the times of counted attempts in two tables, one by name and one by address, each list
 * oldest first. Attempt holds the lock while it sweeps, asks RetryAfter and records the attempt;
 * the private methods do not lock and rely on that. A refused attempt is not recorded, so trying
 * again during a lock does not prolong it.
 */
#include "server/accounts/SignInThrottle.h"

#include <algorithm>

namespace server {

namespace {

qint64 Ms(std::chrono::seconds s) { return std::chrono::duration_cast<std::chrono::milliseconds>(s).count(); }

}  // namespace

SignInThrottle::SignInThrottle(const Limits& limits, std::function<qint64()> nowMs)
    : limits(limits), nowMs(std::move(nowMs)) {}

void SignInThrottle::Expire(Times& times, qint64 before) {
  while (!times.empty() && times.front() <= before) times.pop_front();
}

qint64 SignInThrottle::NameLockedUntil(const Times& times) const {
  const int over = int(times.size()) - limits.perName;
  if (over < 0) return 0;
  // With perName 5 and firstLock 60 s, the fifth failure locks the name for 60 s, the sixth for
  // 120 s and the seventh for 240 s, until nameWindow caps it. Limiting the shift to 20 keeps a
  // long run of failures from overflowing the value.
  const qint64 lock = std::min(Ms(limits.firstLock) << std::min(over, 20), Ms(limits.nameWindow));
  return times.back() + lock;
}

qint64 SignInThrottle::Attempt(const QString& name, const QString& address) {
  const std::lock_guard<std::mutex> guard(lock);
  const qint64 now = nowMs();
  Sweep(now);
  if (const qint64 wait = RetryAfter(name, address, now); wait > 0) return wait;
  byName[name].push_back(now);
  byAddress[address].push_back(now);
  return 0;
}

qint64 SignInThrottle::RetryAfter(const QString& name, const QString& address, qint64 now) {
  qint64 until = 0;
  if (auto it = byName.find(name); it != byName.end()) {
    Expire(*it, now - Ms(limits.nameWindow));
    until = NameLockedUntil(*it);
  }
  if (auto it = byAddress.find(address); it != byAddress.end()) {
    Times& times = *it;
    Expire(times, now - Ms(limits.addressWindow));
    // Allowed again once enough of the recent failures have aged out of the window.
    if (int(times.size()) >= limits.perAddress)
      until = std::max(until, times[times.size() - limits.perAddress] + Ms(limits.addressWindow));
  }
  // Rounds up, so 1 ms left is reported as 1 second and not as 0, which would mean the attempt is
  // allowed.
  return until > now ? (until - now + 999) / 1000 : 0;
}

void SignInThrottle::Succeeded(const QString& name, const QString& address) {
  const std::lock_guard<std::mutex> guard(lock);
  byName.remove(name);
  if (auto it = byAddress.find(address); it != byAddress.end() && !it->empty()) it->pop_back();
}

void SignInThrottle::Sweep(qint64 now) {
  // Names and addresses that stopped failing are forgotten, so sprayed guesses cannot grow the
  // tables without end.
  if (now < nextSweep) return;
  nextSweep = now + Ms(limits.addressWindow);
  for (auto* table : {&byName, &byAddress}) {
    const qint64 window = Ms(table == &byName ? limits.nameWindow : limits.addressWindow);
    for (auto it = table->begin(); it != table->end();) {
      Expire(*it, now - window);
      it = it->empty() ? table->erase(it) : std::next(it);
    }
  }
}

}  // namespace server
