#include "server/http/ResponseCache.h"

namespace server {

ApiResponse ResponseCache::GetOrBuild(const QString& tag, const QString& key,
                                      const std::function<ApiResponse()>& build) {
  const auto it = entries.constFind(key);
  if (it != entries.constEnd()) return it->response;
  ApiResponse response = build();
  if (response.status == StatusCode::Ok) {
    // Addresses are client-chosen, so the key space is unbounded; start over rather than grow.
    if (entries.size() >= maxEntries) entries.clear();
    entries.insert(key, Entry{tag, response});
  }
  return response;
}

void ResponseCache::Invalidate(const QString& tag) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->tag == tag) it = entries.erase(it);
    else ++it;
  }
}

}  // namespace server
