#pragma once

#include "server/http/ApiResponse.h"
#include "server/http/CacheVersions.h"

#include <QHash>
#include <QString>

#include <functional>

namespace server {

// Keeps whole answers of read-only lists by address, so the picture lists the app asks for on
// every menu visit are served without a database round trip. One per serving thread; entries
// carry a tag, and a write to the data behind a tag, on any thread, makes every entry of that tag
// stale through the shared CacheVersions.
class ResponseCache {
 public:
  explicit ResponseCache(CacheVersions& versions, int maxEntries = 2048) : versions(versions), maxEntries(maxEntries) {}

  // The cached answer for `key`, or the built one, kept when its status is 200.
  ApiResponse GetOrBuild(const QString& tag, const QString& key, const std::function<ApiResponse()>& build);
  // Call once the write is committed.
  void Invalidate(const QString& tag);
  void Clear();

  // Told of every Invalidate (and of Clear, with an empty tag), to pass the change on to other
  // instances of the service on the same database.
  std::function<void(const QString& tag)> announce;

 private:
  struct Entry {
    quint64 version = 0;
    quint64 all = 0;
    ApiResponse response;
  };
  const std::atomic<quint64>& Counter(const QString& tag);

  CacheVersions& versions;
  int maxEntries;
  QHash<QString, Entry> entries;
  QHash<QString, const std::atomic<quint64>*> counters;
};

}  // namespace server
