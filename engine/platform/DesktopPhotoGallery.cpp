/*
 * Writes the picture before Save() returns, but reports the outcome from a later turn of the event
 * loop.
 */
#include "engine/platform/DesktopPhotoGallery.h"

#include <QTimer>

namespace engine::platform {

DesktopPhotoGallery::DesktopPhotoGallery(PictureWriter pictureWriter, QObject* parent)
    : QObject(parent), writer(std::move(pictureWriter)) {}

void DesktopPhotoGallery::Save(const engine::Texture& image, const QString& fileName,
                               std::function<void(PlatformResult)> done) {
  const PlatformResult result = writer.Write(image, QStringLiteral("Plumvale"), fileName);
  // With `this` as context, the answer is dropped if the gallery is destroyed first.
  QTimer::singleShot(0, this, [done, result] {
    if (done) done(result);
  });
}

}  // namespace engine::platform
