/*
 * Makes the catalogue's C++ components and its QML templates importable under one uri, version
 * 1.0. The resource file is initialised first, since the templates are loaded from qrc addresses
 * inside it; the component classes need no resource. Repeated calls do nothing after the first.
 */
#include "app/catalogue/CatalogueQmlTypes.h"

#include <QtQml>

#include "app/catalogue/CategoryToggler.h"
#include "app/catalogue/CustomImageContainer.h"
#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/ImageChooseButton.h"
#include "app/catalogue/MenuController.h"
#include "app/catalogue/VornGalleryTopCategoryCell.h"
#include "app/catalogue/VornImageCacheManager.h"

// The resource file's initialiser lives in this static library; nothing would pull it in otherwise.
static void InitCatalogueResources() {
  // The macro declares a function of its own, so it must be expanded outside any namespace; that
  // is why this helper stands above `app`.
  Q_INIT_RESOURCE(plumvale_catalogue);
}

namespace app {

void RegisterCatalogueQmlTypes() {
  // Lives as long as the process, so a second caller returns before it registers the same names
  // again.
  static bool done = false;
  if (done) return;
  done = true;
  InitCatalogueResources();
  constexpr const char* uri = "Plumvale.App";
  qmlRegisterType<VornImageCacheManager>(uri, 1, 0, "VornImageCacheManager");
  qmlRegisterType<ImageChooseButton>(uri, 1, 0, "ImageChooseButton");
  qmlRegisterType<ImageCategoryContainer>(uri, 1, 0, "ImageCategoryContainer");
  qmlRegisterType<CustomImageContainer>(uri, 1, 0, "CustomImageContainer");
  qmlRegisterType<CategoryToggler>(uri, 1, 0, "CategoryToggler");
  qmlRegisterType<MenuController>(uri, 1, 0, "MenuController");
  qmlRegisterType<VornGalleryTopCategoryCell>(uri, 1, 0, "VornGalleryTopCategoryCell");
  // Each name serves as both file name and QML type name: "RowPage" becomes
  // qrc:/Plumvale/Catalogue/RowPage.qml.
  for (const char* name : {"PictureButton", "RowPage", "CategoryRow", "CategoryTab", "GalleryChallengeCell"})
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Plumvale/Catalogue/%1.qml").arg(QLatin1String(name))), uri, 1, 0, name);
}

}  // namespace app
