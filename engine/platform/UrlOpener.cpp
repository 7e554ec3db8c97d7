/*
 * Accepts web addresses that name a host and mailto addresses with a non-empty path; other
 * schemes, such as file, are refused.
 */
#include "engine/platform/UrlOpener.h"

namespace engine::platform {

bool UrlOpener::IsAllowed(const QUrl& address) {
  if (!address.isValid()) return false;
  const QString scheme = address.scheme().toLower();
  if (scheme == QLatin1String("mailto")) return !address.path().isEmpty();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty();
}

}  // namespace engine::platform
