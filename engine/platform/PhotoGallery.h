#pragma once

#include <QString>
#include <functional>

#include "engine/gfx/Texture.h"
#include "engine/platform/PlatformResult.h"

namespace engine::platform {

// Saving a picture to the device's photo gallery. Reports back once, later.
class PhotoGallery {
 public:
  virtual ~PhotoGallery() = default;
  virtual void Save(const engine::Texture& image, const QString& fileName, std::function<void(PlatformResult)> done) = 0;
};

}  // namespace engine::platform
