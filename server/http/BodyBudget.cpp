/*
 * Reserves bytes from the shared counter without a lock.
 */
#include "server/http/BodyBudget.h"

namespace server {

bool BodyBudget::Reserve(qint64 bytes) {
  qint64 now = held.load(std::memory_order_relaxed);
  do {
    // Checked again after each failed exchange, which reloads `now`.
    if (bytes > limit - now) return false;
  } while (!held.compare_exchange_weak(now, now + bytes, std::memory_order_relaxed));
  return true;
}

}  // namespace server
