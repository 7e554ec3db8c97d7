/*
 * Answers one GET route with the app version and the upgrade type as JSON, both read from the
 * context's configuration on each request.
 */
#include "server/areas/ConfigArea.h"

#ifndef PLUMVALE_SERVER_APP_VERSION
#define PLUMVALE_SERVER_APP_VERSION "1.0"
#endif

namespace server {

void ConfigArea::RegisterRoutes(Router& router, ServerContext& context) {
  ServerContext* c = &context;
  router.Get(QStringLiteral("/api/configs/version/"), [c](ApiRequest&) {
    // An empty configured version falls back to the version compiled in.
    const QString version = c->config.appVersion.isEmpty() ? QStringLiteral(PLUMVALE_SERVER_APP_VERSION)
                                                           : c->config.appVersion;
    return ApiResponse::Json({{QStringLiteral("version"), version},
                              {QStringLiteral("upgradeType"), c->config.upgradeType}});
  });
}

}  // namespace server
