#pragma once

#include <QString>

#include "engine/gfx/Texture.h"
#include "engine/platform/PlatformResult.h"

namespace engine::platform {

// Writes pictures into the user's pictures folder (or a folder given instead, for tests), as PNG,
// atomically, under a file name cleaned of anything that could leave the folder.
class PictureWriter {
 public:
  // An empty `root` means the platform's pictures folder.
  explicit PictureWriter(QString root = {});

  QString Root() const;
  // Letters, digits, '-', '_', '.' and spaces survive; everything else becomes '_'. Never empty,
  // never a hidden or parent name; ".png" is added when missing.
  static QString SafeFileName(const QString& name);
  // `subfolder` is relative to Root ("Plumvale/Shared"). The path written goes to `writtenPath`.
  PlatformResult Write(const engine::Texture& image, const QString& subfolder, const QString& name,
                       QString* writtenPath = nullptr) const;

 private:
  QString root;
};

}  // namespace engine::platform
