#include "server/http/CacheVersions.h"

namespace server {

std::atomic<quint64>& CacheVersions::Counter(const QString& tag) {
  const std::lock_guard<std::mutex> guard(lock);
  // Nodes of a map never move, so the reference outlives the lock.
  return counters.try_emplace(tag, 0).first->second;
}

const std::atomic<quint64>& CacheVersions::Of(const QString& tag) { return Counter(tag); }

void CacheVersions::Bump(const QString& tag) { Counter(tag).fetch_add(1, std::memory_order_acq_rel); }

}  // namespace server
