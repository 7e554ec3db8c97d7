#pragma once

#include <QString>
#include <functional>

#include "engine/gfx/Texture.h"
#include "engine/platform/PlatformResult.h"

namespace engine::platform {

struct ShareRequest {
  QString text;
  QString link;
  engine::Texture image;  // may be null
};

// The platform's share sheet. It reports back once, later, never from inside Share.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const ShareRequest& request, std::function<void(PlatformResult)> done) = 0;
};

}  // namespace engine::platform
