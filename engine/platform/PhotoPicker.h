#pragma once

#include <QString>
#include <functional>

#include "engine/gfx/Texture.h"

namespace engine::platform {

struct PickResult {
  bool succeeded = false;
  engine::Texture thumbnail;  // no side longer than the limit asked for
  QString error;                // the full message when it failed (also when the user cancelled)
};

// Picking one photo from the device, returned as a thumbnail. Reports back once, later.
class PhotoPicker {
 public:
  virtual ~PhotoPicker() = default;
  virtual void Pick(int maxPixels, std::function<void(PickResult)> done) = 0;

  // Reads an image file into a thumbnail whose longer side is at most `maxPixels`.
  static PickResult LoadThumbnail(const QString& path, int maxPixels);
};

}  // namespace engine::platform
