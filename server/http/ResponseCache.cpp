#include "server/http/ResponseCache.h"

namespace server {

const std::atomic<quint64>& ResponseCache::Counter(const QString& tag) {
  auto it = counters.constFind(tag);
  if (it == counters.constEnd()) it = counters.insert(tag, &versions.Of(tag));
  return **it;
}

ApiResponse ResponseCache::GetOrBuild(const QString& tag, const QString& key,
                                      const std::function<ApiResponse()>& build) {
  // Read before building: a write that lands while the answer is built leaves it stale.
  const quint64 version = Counter(tag).load(std::memory_order_acquire);
  const quint64 all = versions.All().load(std::memory_order_acquire);
  const auto it = entries.constFind(key);
  if (it != entries.constEnd() && it->version == version && it->all == all) return it->response;
  ApiResponse response = build();
  if (response.status == StatusCode::Ok) {
    // Addresses are client-chosen, so the key space is unbounded; start over rather than grow.
    if (entries.size() >= maxEntries) entries.clear();
    entries.insert(key, Entry{version, all, response});
  }
  return response;
}

void ResponseCache::Invalidate(const QString& tag) {
  versions.Bump(tag);
  if (announce) announce(tag);
}

void ResponseCache::Clear() {
  entries.clear();
  versions.BumpAll();
  if (announce) announce(QString());
}

}  // namespace server
