#pragma once

#include <QObject>

#include "engine/platform/PhotoGallery.h"
#include "engine/platform/PictureWriter.h"

namespace engine::platform {

// The desktop's photo gallery: PNG files in the pictures folder under "Plumvale".
class DesktopPhotoGallery : public QObject, public PhotoGallery {
  Q_OBJECT

 public:
  explicit DesktopPhotoGallery(PictureWriter writer = PictureWriter(), QObject* parent = nullptr);
  void Save(const engine::Texture& image, const QString& fileName, std::function<void(PlatformResult)> done) override;

 private:
  PictureWriter writer;
};

}  // namespace engine::platform
