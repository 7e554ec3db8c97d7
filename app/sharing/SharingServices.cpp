/*
 * Hands out one share sheet and one photo gallery for the whole process. A pointer set through Use
 * wins; otherwise a desktop object is built on the first request and reused. The override pointers
 * are not owned here, and a reference obtained earlier does not change when Use is called
 * afterwards.
 */
#include "app/sharing/SharingServices.h"

#include <QCoreApplication>
#include <QPointer>

#include "engine/platform/DesktopPhotoGallery.h"
#include "engine/platform/DesktopShareSheet.h"

namespace app {

namespace {

engine::platform::ShareSheet* sheetOverride = nullptr;
engine::platform::PhotoGallery* galleryOverride = nullptr;

}  // namespace

engine::platform::ShareSheet& SharingServices::Sheet() {
  if (sheetOverride) return *sheetOverride;
  // Owned by the application, so it goes before Qt does.
  static QPointer<engine::platform::DesktopShareSheet> desktop;
  // The QPointer turns null once the application deletes its child, so a later call builds a new
  // object instead of returning a dangling reference.
  if (!desktop) desktop = new engine::platform::DesktopShareSheet(engine::platform::PictureWriter(), QCoreApplication::instance());
  return *desktop;
}

engine::platform::PhotoGallery& SharingServices::Gallery() {
  if (galleryOverride) return *galleryOverride;
  static QPointer<engine::platform::DesktopPhotoGallery> desktop;
  if (!desktop) desktop = new engine::platform::DesktopPhotoGallery(engine::platform::PictureWriter(), QCoreApplication::instance());
  return *desktop;
}

void SharingServices::Use(engine::platform::ShareSheet* sheet) { sheetOverride = sheet; }
void SharingServices::Use(engine::platform::PhotoGallery* gallery) { galleryOverride = gallery; }

}  // namespace app
