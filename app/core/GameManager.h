#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <vector>

#include "app/core/CatalogueLoading.h"
#include "app/core/CatalogueRecords.h"
#include "app/core/ColoringPageConfig.h"
#include "app/core/RegionColors.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/gfx/Color32.h"
#include "engine/gfx/Texture.h"

namespace app {

// The catalogue state and the page being coloured, kept for the whole run: the category list the
// main menu is built from (asked for afresh each time "Main Menu" becomes the active scene), the
// page handed to the colouring screen with its region colours, and the finished layers the
// sharing scene shows.
class GameManager : public PLUMVALE_PERSISTENT_SINGLETON(GameManager) {
  Q_OBJECT
  QML_ELEMENT
  // Settings; empty takes the address from the app's settings.
  Q_PROPERTY(QString categoriesUrl READ CategoriesUrl WRITE SetCategoriesUrl)
  Q_PROPERTY(QString imagesUrl READ ImagesUrl WRITE SetImagesUrl)
  Q_PROPERTY(int totalCategories READ TotalCategories NOTIFY categoriesChanged)
  Q_PROPERTY(QStringList categoryNames READ CategoryNames NOTIFY categoriesChanged)
  Q_PROPERTY(bool loadingCategories READ LoadingCategories NOTIFY loadingChanged)
  // The server could not be reached at the last load: the list shown (if any) is the last one seen.
  Q_PROPERTY(bool offline READ Offline NOTIFY loadingChanged)
  Q_PROPERTY(LastPressedTab lastTab MEMBER lastTab)

 public:
  enum class LastPressedTab { library = 0, gallery = 1, myWork = 2, challenges = 3 };
  Q_ENUM(LastPressedTab)

  static constexpr int pageSize = CatalogueLoading::PageSize;

  // Offered when the catalogue did not load because the embedded server's database would not open.
  static inline const QString DamagedCatalogueText = QStringLiteral(
      "The picture catalogue on this device could not be opened: its database is damaged.\n"
      "Start it afresh with the sample pictures? The damaged file is kept aside.");
  static inline const QString FreshCatalogueText = QStringLiteral("The catalogue was started afresh.");
  static inline const QString FreshCatalogueFailedText =
      QStringLiteral("The catalogue could not be started afresh. Restart the app to try again.");

  using PersistentSingleton::PersistentSingleton;

  QString CategoriesUrl() const;
  void SetCategoriesUrl(const QString& url) { categoriesUrl = url; }
  QString ImagesUrl() const;
  void SetImagesUrl(const QString& url) { imagesUrl = url; }
  int TotalCategories() const { return totalCategories; }
  QStringList CategoryNames() const;
  bool LoadingCategories() const { return loadingCategories; }
  bool Offline() const { return offline; }

  // Starts loading the category list; a load already under way is replaced.
  Q_INVOKABLE void InitDatas();
  Q_INVOKABLE void ChangeScene(const QString& sceneName);
  // Keeps `page` and opens it: preloader, progress bar, a transparent start layer for a fresh
  // page, the region colours, then the "Drawing" scene, one step per frame.
  void SetPage(const ColoringPageConfig& page);
  // x by y pixels of white with alpha 0.
  static engine::Texture GetNewWhiteTexture(int x, int y);

  const CategoriesResponse& GetCategoriesResponse() const { return categoriesResponse; }
  // The address of a category's first page of pictures.
  QString CategoryPageUrl(int categoryId) const;

  LastPressedTab lastTab = LastPressedTab::library;
  CategoriesResponse categoriesResponse;
  ColoringPageConfig choosenPage;
  // Region colours of `choosenPage`, row after row from the bottom row.
  RegionColors regionColors;

  engine::Texture GetSsTex() const { return ssTex; }
  void SetSsTex(const engine::Texture& texture) { ssTex = texture; }
  engine::Texture GetOutlineTexture() const { return outlineTexture; }
  void SetOutlineTexture(const engine::Texture& texture) { outlineTexture = texture; }
  engine::Texture GetColourTexture() const { return colourTexture; }
  void SetColourTexture(const engine::Texture& texture) { colourTexture = texture; }

 signals:
  // The category list is ready to build the menu from: a new list, or the earlier one after a
  // failed load. Not sent when a load fails with no earlier list.
  void categoriesReady();
  void categoriesChanged();
  void loadingChanged();
  // The opening sequence has read the page and asked for the "Drawing" scene.
  void pageOpened();

 protected:
  bool ClaimInstance() override;
  void Start() override;

 private:
  engine::Routine RequestCategoryData();
  engine::Routine OpenPage();
  // Once a run: asks whether to start the embedded catalogue afresh, and does so on yes.
  void OfferFreshCatalogue();

  QString categoriesUrl;
  QString imagesUrl;
  int totalCategories = 0;
  bool hasCategories = false;
  bool loadingCategories = false;
  bool freshCatalogueOffered = false;
  bool offline = false;
  RoutineId categoryLoad = 0;
  RoutineId pageOpening = 0;
  engine::Texture ssTex;
  engine::Texture outlineTexture;
  engine::Texture colourTexture;
};

}  // namespace app
