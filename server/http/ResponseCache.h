#pragma once

#include "server/http/ApiResponse.h"

#include <QHash>
#include <QString>

#include <functional>

namespace server {

// Keeps whole answers of read-only lists by address, so the picture lists the app asks for on
// every menu visit are served without a database round trip. Entries carry a tag; a write to the
// data behind a tag drops every entry of that tag.
class ResponseCache {
 public:
  explicit ResponseCache(int maxEntries = 2048) : maxEntries(maxEntries) {}

  // The cached answer for `key`, or the built one, kept when its status is 200.
  ApiResponse GetOrBuild(const QString& tag, const QString& key, const std::function<ApiResponse()>& build);
  void Invalidate(const QString& tag);
  void Clear() { entries.clear(); }

 private:
  struct Entry {
    QString tag;
    ApiResponse response;
  };
  int maxEntries;
  QHash<QString, Entry> entries;
};

}  // namespace server
