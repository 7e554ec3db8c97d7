/*
 * Registers the QML types of the app's subsystems once per process. It has to run before any scene
 * that uses these types is loaded, since QML resolves type names at load time.
 */
#include "app/scenes/AppQmlTypes.h"

#include <QtQml>

#include "app/ads/AdsQmlTypes.h"
#include "app/artworks/SharingController.h"
#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/CatalogueQmlTypes.h"
#include "app/coloring/ColoringQmlTypes.h"
#include "app/coloring/ColoringScreenQmlTypes.h"
#include "app/core/CoreQmlTypes.h"

namespace app {

void RegisterAppQmlTypes() {
  static bool done = false;
  if (done) return;
  // Set first, so a nested call returns at once.
  done = true;
  RegisterCoreQmlTypes();
  RegisterCatalogueQmlTypes();
  RegisterColoringQmlTypes();
  RegisterColoringScreenQmlTypes();
  RegisterAdsQmlTypes();
  qmlRegisterType<VornImagesManager>("Plumvale.App", 1, 0, "VornImagesManager");
  qmlRegisterType<SharingController>("Plumvale.App", 1, 0, "SharingController");
}

}  // namespace app
