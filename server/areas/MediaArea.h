#pragma once

#include "server/areas/ServerArea.h"

namespace server {

// Files under the media folder at "/media/...", with ETag, Last-Modified and Cache-Control and
// conditional answers (304). Every address is resolved to a real path and refused unless that
// path lies inside the media folder, so neither dot segments nor links lead outside it.
class MediaArea : public ServerArea {
 public:
  QString Name() const override { return QStringLiteral("media"); }
  void RegisterRoutes(Router& router, ServerContext& context) override;
};

}  // namespace server
