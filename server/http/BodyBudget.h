#pragma once

#include <QtGlobal>

#include <atomic>

namespace server {

// The bytes of request bodies received but not yet complete, summed over every connection. The HTTP layer holds
// a body in memory until it is complete (about twice over, in its read buffer and its copy), so
// this sum bounds what slow or stalled uploads can make the service hold. Shared by every thread
// of one server.
class BodyBudget {
 public:
  explicit BodyBudget(qint64 limit) : limit(limit) {}
  // Takes `bytes` from the budget, or answers false (taking nothing) when they do not fit.
  bool Reserve(qint64 bytes);
  void Release(qint64 bytes) { held.fetch_sub(bytes, std::memory_order_relaxed); }
  qint64 Held() const { return held.load(std::memory_order_relaxed); }

 private:
  const qint64 limit;
  std::atomic<qint64> held{0};
};

}  // namespace server
