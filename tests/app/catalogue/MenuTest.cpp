#include <QQuickItem>
#include <set>

#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/CatalogueUi.h"
#include "app/catalogue/CategoryToggler.h"
#include "app/catalogue/CustomImageContainer.h"
#include "app/catalogue/ImageChooseButton.h"
#include "app/catalogue/VornImageCacheManager.h"
#include "app/core/AppSettings.h"
#include "app/core/CatalogueLoading.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/ScrollRef.h"
#include "engine/ui/Theme.h"
#include "tests/app/catalogue/MenuFixture.h"
#include "tests/engine/net/ScriptedHttpServer.h"

namespace app::testing {
namespace {

bool AllThumbnails(ImageCategoryContainer* row, int count) {
  return row && row->ButtonCount() >= count && row->ImageIndex() >= count && !row->Downloading();
}

using engine::nettest::ScriptedHttpServer;

ScriptedHttpServer::Reply Answer(const QByteArray& body) {
  ScriptedHttpServer::Reply reply;
  reply.body = body;
  return reply;
}

// Points the catalogue at `catalogue`, which serves one category, FREE (id 5).
void UseScriptedCatalogue(ScriptedHttpServer& catalogue) {
  AppSettings settings = AppSettings::Current();
  settings.categoriesUrl = catalogue.Url(QStringLiteral("/categories/")).toString();
  settings.imagesUrl = catalogue.Url(QStringLiteral("/images/")).toString();
  AppSettings::Set(settings);
  catalogue.Script("/categories/", Answer(R"({"count":1,"results":[{"id":5,"name":"FREE"}]})"));
}

// A page of 30 pictures from `first` on, enough to make the grid taller than the view; no
// thumbnails (empty addresses).
QByteArray Page(int first, const QString& next, qint64 count) {
  QStringList pictures;
  for (int id = first; id < first + 30; ++id) pictures << QStringLiteral(R"({"id":%1,"preview":""})").arg(id);
  return QStringLiteral(R"({"count":%1,"next":"%2","results":[%3]})").arg(count).arg(next, pictures.join(u',')).toUtf8();
}

TEST_F(MenuTest, FreeRowOpensFirstAndAloneAndFillsOneButtonPerFrame) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(free);
  ASSERT_TRUE(free->Toggler());
  EXPECT_TRUE(free->Toggler()->IsChecked());
  EXPECT_EQ(free->Toggler()->Tab()->parentItem()->childItems().first(), free->Toggler()->Tab());
  // Buttons come one per frame, never several at once, and thumbnails do not wait for the last one.
  int previous = free->ButtonCount();
  bool oneAtATime = true;
  bool thumbnailsWhileMaking = false;
  ASSERT_TRUE(StepUntil([&] {
    oneAtATime = oneAtATime && free->ButtonCount() - previous <= 1;
    previous = free->ButtonCount();
    thumbnailsWhileMaking = thumbnailsWhileMaking || (free->Downloading() && free->ButtonCount() < 72);
    return free->ImagesLoaded() && free->ButtonCount() == 72;
  }));
  EXPECT_TRUE(oneAtATime);
  EXPECT_TRUE(thumbnailsWhileMaking);
  // No other category has asked for anything.
  EXPECT_EQ(Requests(QStringLiteral("category_id=")), 1);
  for (const auto& row : Menu()->Rows()) {
    if (row == free) continue;
    EXPECT_FALSE(row->HasPage()) << row->catName.toStdString();
    EXPECT_FALSE(row->Toggler() && row->Toggler()->IsChecked()) << row->catName.toStdString();
  }
  // The new and popular rows sit after the category rows.
  EXPECT_EQ(Menu()->RowCount(), int(GameManager::Instance()->categoriesResponse.results.size()) + 3);
}

TEST_F(MenuTest, ARowNamedFreeInAnyLetterCaseOpensFirst) {
  OpenMenu();
  int freeId = -1, animalsId = -1, flowersId = -1;
  for (const auto& category : GameManager::Instance()->categoriesResponse.results) {
    if (category.name == QLatin1String("FREE")) freeId = category.id;
    if (category.name == QLatin1String("Animals")) animalsId = category.id;
    if (category.name == QLatin1String("Flowers")) flowersId = category.id;
  }
  ASSERT_TRUE(freeId >= 0 && animalsId >= 0 && flowersId >= 0);
  // The first page answered, so that it is not counted against the next visit.
  ASSERT_TRUE(StepUntil([&] { return Row(QStringLiteral("FREE"))->HasPage(); }));
  // The same categories, listed by another service with the free one last and spelt otherwise.
  engine::nettest::ScriptedHttpServer lists;
  AppSettings settings = AppSettings::Current();
  settings.categoriesUrl = lists.Url(QStringLiteral("/categories/")).toString();
  AppSettings::Set(settings);
  for (const QString& spelling : {QStringLiteral("free"), QStringLiteral("Free"), QStringLiteral("fReE")}) {
    SCOPED_TRACE(spelling.toStdString());
    lists.Script("/categories/", {.status = 200, .reason = "OK", .headers = {}, .body = QStringLiteral(R"({"count":3,"results":[{"id":%1,"name":"Animals"},)"
                                                         R"({"id":%2,"name":"Flowers"},{"id":%3,"name":"%4"}]})")
                                              .arg(animalsId).arg(flowersId).arg(freeId).arg(spelling).toUtf8()});
    ResetRequests();
    LoadAndStep(QStringLiteral("Main Menu"));
    ASSERT_TRUE(StepUntil([&] { return Menu() && Row(spelling) && Row(spelling)->HasPage(); }));
    ImageCategoryContainer* free = Row(spelling);
    EXPECT_TRUE(free->Toggler()->IsChecked());
    EXPECT_TRUE(free->UiElement()->IsShown());
    EXPECT_EQ(free->Toggler()->Tab()->parentItem()->childItems().first(), free->Toggler()->Tab());
    ASSERT_TRUE(StepUntil([&] { return Requests(QStringLiteral("category_id=%1&").arg(freeId)) == 1; }));
    EXPECT_EQ(Requests(QStringLiteral("category_id=")), 1);
    EXPECT_FALSE(Row(QStringLiteral("Animals"))->HasPage());
    EXPECT_FALSE(Row(QStringLiteral("Animals"))->Toggler()->IsChecked());
  }
}

TEST_F(MenuTest, SecondVisitTakesEveryThumbnailFromTheCache) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return AllThumbnails(free, 72); }, 60));
  EXPECT_EQ(Requests(QStringLiteral("_preview")), 72);
  // Downloads are written to the cache on its writer thread.
  VornImageCacheManager::Instance()->WaitForWrites();
  EXPECT_EQ(VornImageCacheManager::Instance()->Count(), 72);
  for (const auto& button : free->ShowingButtons()) EXPECT_TRUE(button->HasThumbnail());

  ResetRequests();
  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_TRUE(StepUntil([&] { return Menu() && Row(QStringLiteral("FREE")); }));
  free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return AllThumbnails(free, 72); }, 60));
  EXPECT_EQ(Requests(QStringLiteral("_preview")), 0);
  for (const auto& button : free->ShowingButtons()) EXPECT_TRUE(button->HasThumbnail());
}

// A window resized (a phone turned, a desktop window dragged wider) lays the row out afresh by the
// next frame or two: as many columns as keep each thumbnail 140 to 220 units wide, all inside.
TEST_F(MenuTest, AResizedWindowLaysTheRowOutAfreshWithinTwoFrames) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return AllThumbnails(free, 24); }, 60));
  const qreal unit = engine::ui::Theme::Get().Unit();
  const struct {
    QSize size;
    int columns;
  } sizes[] = {{{1280, 800}, 6}, {{360, 640}, 2}, {{1920, 1080}, 9}, {{540, 960}, 3}};
  for (const auto& s : sizes) {
    window.resize(s.size);
    Frames(2);
    std::set<int> columns;
    for (const auto& button : free->ShowingButtons()) {
      QQuickItem* item = button ? button->HostItem() : nullptr;
      ASSERT_TRUE(item);
      const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
      EXPECT_GE(box.left(), 0) << s.size.width();
      EXPECT_LE(box.right(), s.size.width()) << s.size.width();
      EXPECT_GE(box.width(), 140 * unit) << s.size.width();
      EXPECT_LE(box.width(), 220 * unit) << s.size.width();
      columns.insert(qRound(box.left()));
    }
    EXPECT_EQ(int(columns.size()), s.columns) << s.size.width() << "x" << s.size.height();
  }
}

TEST_F(MenuTest, FurtherPagesOnlyNearTheEndAndAtLeastFifteenSecondsApart) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return free->ButtonCount() == 72; }));
  Advance(ImageCategoryContainer::timeOut + 0.5);
  ASSERT_FALSE(free->PreviousRequestSent());
  const engine::ui::ScrollRef scroll(free->LoopRect());
  ResetRequests();
  // Position only matters once the grid is laid out taller than the view.
  (void)window.grabWindow();
  QQuickItem* flick = free->LoopRect();
  ASSERT_GT(flick->property("contentHeight").toDouble(), flick->height());

  scroll.SetVerticalPosition(0.0);  // the very bottom
  free->ScrollViewEndReached();
  Step(5);
  EXPECT_FALSE(free->PreviousRequestSent());

  // The row asks every frame; a request is sent when its in-progress mark goes up (answers come
  // back after a varying delay, so their arrival would not show the spacing).
  std::vector<double> asked;
  const auto scrollOn = [&] {
    if (ScrollNearEnd(free)) asked.push_back(loop.GetClock().Time());
  };
  ASSERT_TRUE(StepUntil([&] {
    scrollOn();
    return Requests(QStringLiteral("page=")) == 2 && free->ButtonCount() == 150;
  }));
  // Page 3 is the last: scrolling on for longer than a cool-down asks for nothing more.
  for (const double until = loop.GetClock().Time() + ImageCategoryContainer::timeOut + 5; loop.GetClock().Time() < until;) {
    scrollOn();
    Step();
  }
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_GE(asked[1] - asked[0], ImageCategoryContainer::timeOut - 1e-6);
  EXPECT_EQ(Requests(QStringLiteral("page=")), 2);
}

TEST_F(MenuTest, PressingAPictureCountsOneViewAndOpensItPointSampled) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return free->ButtonCount() >= 3; }));
  ImageChooseButton* button = free->ShowingButtons()[2];
  ResetRequests();
  ASSERT_TRUE(engine::ui::ButtonRef(button->parent()).Click());
  ASSERT_TRUE(StepUntil([&] { return !button->IsOpening(); }));
  EXPECT_EQ(Requests(QStringLiteral("/image/view/%1/").arg(button->PictureId())), 1);
  EXPECT_EQ(Requests(QStringLiteral("/image/view/")), 1);

  const ColoringPageConfig& page = GameManager::Instance()->choosenPage;
  EXPECT_EQ(page.scratchID, QString::number(button->PictureId()));
  EXPECT_EQ(page.UniqueId, VornImagesManager::ProductName() + QStringLiteral("_%1").arg(button->PictureId()));
  ASSERT_FALSE(page.OutlineTexture.IsNull());
  ASSERT_FALSE(page.RegionTexture.IsNull());
  EXPECT_EQ(page.OutlineTexture.Filter(), engine::FilterMode::Point);
  EXPECT_EQ(page.RegionTexture.Filter(), engine::FilterMode::Point);
  // The downloads keep the files as served, so a save stores them without encoding them again.
  for (const engine::Texture* texture : {&page.OutlineTexture, &page.RegionTexture}) {
    ASSERT_TRUE(texture->SourcePng().startsWith("\x89PNG"));
    EXPECT_EQ(engine::Texture::Decode(texture->SourcePng())->Image(), texture->Image());
  }
  EXPECT_EQ(VornGameManager::Instance()->currentGameMode, GameMode::normal);
  EXPECT_EQ(VornGameManager::Instance()->currentlySelectedNormalPicture.id, button->PictureId());
  EXPECT_FALSE(CatalogueUi::SelectedSavedImage());
}

TEST_F(MenuTest, ColouredPictureShowsItsArtworkAndOffersToContinueIt) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return free->ButtonCount() >= 2; }));
  const int pictureId = free->ShowingButtons()[1]->PictureId();
  // The user coloured the second picture before: a red colour layer and a green icon.
  VornGameManager::Instance()->currentlySelectedNormalPicture.id = pictureId;
  const QString artworkId = VornImagesManager::Instance()->SaveThisImageAndReturnName(
      engine::Texture(64, 64, {255, 0, 0, 255}), engine::Texture(64, 64, {1, 2, 3, 255}),
      engine::Texture(64, 64, {0, 0, 0, 255}), engine::Texture(32, 32, {0, 200, 0, 255}),
      QString::number(pictureId), VornImagesManager::ProductName() + QStringLiteral("_%1").arg(pictureId));
  VornImagesManager::Instance()->WaitForWrites();

  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_TRUE(StepUntil([&] { return Row(QStringLiteral("FREE")); }));
  free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return free->ImageIndex() >= 2; }));
  ImageChooseButton* coloured = free->ShowingButtons()[1];
  ASSERT_TRUE(coloured->previousImage);
  EXPECT_EQ(coloured->previousImage->imageInternalId, artworkId);
  EXPECT_EQ(coloured->texture2DIcon.Width(), 32);
  EXPECT_EQ(coloured->texture2DIcon.GetPixel32(4, 4), (engine::Color32{0, 200, 0, 255}));
  EXPECT_FALSE(free->ShowingButtons()[0]->previousImage);

  ResetRequests();
  ASSERT_TRUE(engine::ui::ButtonRef(coloured->parent()).Click());
  // The view is counted before the question; nothing opens until it is answered.
  EXPECT_TRUE(StepUntil([&] { return Requests(QStringLiteral("/image/view/")) == 1; }, 5));
  Advance(1);
  EXPECT_EQ(Requests(QStringLiteral("/image/view/")), 1);
  VornUIUtilites* ui = VornUIUtilites::Instance();
  ASSERT_TRUE(ui && ui->HasPendingCallback());
  EXPECT_FALSE(coloured->IsOpening());
  ui->OkButtonPressed();  // "Continue"
  ASSERT_TRUE(StepUntil([&] { return coloured->ImgLoaded() && !coloured->IsOpening(); }));
  const ColoringPageConfig& page = GameManager::Instance()->choosenPage;
  EXPECT_EQ(page.UniqueId, artworkId);
  ASSERT_TRUE(page.HasStartImage());
  EXPECT_EQ(page.StartImageTexture.GetPixel32(3, 3), (engine::Color32{255, 0, 0, 255}));
  ASSERT_TRUE(CatalogueUi::SelectedSavedImage());
  EXPECT_EQ(CatalogueUi::SelectedSavedImage()->imageInternalId, artworkId);
}

// An artwork saved on a smaller screen has a small icon; its thumbnail here is made from the
// artwork's full-size colours at the size the button shows it, not enlarged from the icon.
TEST_F(MenuTest, AThumbnailLargerThanItsArtworksIconIsMadeFromTheFullSizeArtwork) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return free->ButtonCount() >= 2; }));
  const int pictureId = free->ShowingButtons()[1]->PictureId();
  VornGameManager::Instance()->currentlySelectedNormalPicture.id = pictureId;
  // Red colours under clear line art at 1024, and a 32-pixel green icon that stands for a small screen's.
  VornImagesManager::Instance()->SaveThisImageAndReturnName(
      engine::Texture(1024, 1024, {255, 0, 0, 255}), engine::Texture(1024, 1024, {1, 2, 3, 255}),
      engine::Texture(1024, 1024, {0, 0, 0, 0}), engine::Texture(32, 32, {0, 200, 0, 255}),
      QString::number(pictureId), VornImagesManager::ProductName() + QStringLiteral("_%1").arg(pictureId));
  VornImagesManager::Instance()->WaitForWrites();

  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_TRUE(StepUntil([&] { return Row(QStringLiteral("FREE")); }));
  free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(StepUntil([&] { return free->ImageIndex() >= 2; }));
  ImageChooseButton* coloured = free->ShowingButtons()[1];
  const QQuickItem* shown = coloured->HostItem();
  EXPECT_GE(coloured->texture2DIcon.Width(), int(shown->width() * window.devicePixelRatio()));
  EXPECT_EQ(coloured->texture2DIcon.GetPixel32(4, 4), (engine::Color32{255, 0, 0, 255}));
}

TEST_F(MenuTest, LastTabReopensAfterAFifthOfASecond) {
  OpenMenu();
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_2"))).Click());
  EXPECT_EQ(GameManager::Instance()->lastTab, GameManager::LastPressedTab::myWork);
  Step(30);
  LoadAndStep(QStringLiteral("Main Menu"));
  auto* myWork = qobject_cast<engine::ui::ScreenElement*>(Find(QStringLiteral("myWorkPage")));
  ASSERT_TRUE(myWork);
  Advance(0.1);
  EXPECT_FALSE(myWork->IsShown());
  Advance(0.2);
  EXPECT_TRUE(myWork->IsShown());
  EXPECT_TRUE(Find(QStringLiteral("mainTab_2"))->property("checked").toBool());
  EXPECT_FALSE(Find(QStringLiteral("mainTab_0"))->property("checked").toBool());
}

TEST_F(MenuTest, ForcedCategoryOpensKnownRowsOnly) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ImageCategoryContainer* animals = Row(QStringLiteral("Animals"));
  ASSERT_TRUE(free && animals);
  ASSERT_TRUE(StepUntil([&] { return free->ButtonCount() >= 5; }));
  ResetRequests();
  Menu()->ShowForcedCategory(987654);
  Step(10);
  EXPECT_TRUE(free->Toggler()->IsChecked());
  EXPECT_TRUE(free->UiElement()->IsShown());
  EXPECT_FALSE(animals->UiElement()->IsShown());
  EXPECT_GT(free->ButtonCount(), 5);  // still filling
  EXPECT_EQ(Requests(), Requests(QStringLiteral("_preview")));

  Menu()->ShowForcedCategory(animals->catID);
  ASSERT_TRUE(StepUntil([&] { return animals->ButtonCount() > 0; }));
  EXPECT_TRUE(animals->Toggler()->IsChecked());
  EXPECT_FALSE(free->Toggler()->IsChecked());
}

// Rows are made from one template and get their category afterwards: each page must then be known to
// the screen manager under its own category, not all under the template's "Row 0".
TEST_F(MenuTest, EveryCategoryRowPageIsKnownByItsCategory) {
  OpenMenu();
  int categoryRows = 0;
  for (const auto& row : Menu()->Rows()) {
    if (row->catID == 0) continue;  // the special rows carry their own names
    ++categoryRows;
    EXPECT_EQ(screens.Find(QStringLiteral("Row %1").arg(row->catID), QStringLiteral("Library")), row->UiElement())
        << row->catName.toStdString();
  }
  EXPECT_EQ(categoryRows, int(GameManager::Instance()->categoriesResponse.results.size()));
  EXPECT_EQ(screens.Find(QStringLiteral("Row 0"), QStringLiteral("Library")), nullptr);
}

TEST_F(MenuTest, HidingAllRowsStopsLoadersAndTheLibraryResumesOnlyTheFirst) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ImageCategoryContainer* animals = Row(QStringLiteral("Animals"));
  ASSERT_TRUE(StepUntil([&] { return free->ImagesLoaded() && free->ImageIndex() >= 3; }));
  animals->FirstRetrieval();
  ASSERT_TRUE(StepUntil([&] { return animals->ImagesLoaded() && animals->ImageIndex() >= 3; }));

  // All rows hidden: nothing loads any more.
  Menu()->HideAllCategory();
  const int freeAt = free->ImageIndex();
  const int animalsAt = animals->ImageIndex();
  Advance(2);
  EXPECT_FALSE(free->Downloading());
  EXPECT_FALSE(free->LoaderRunning());
  EXPECT_FALSE(animals->LoaderRunning());
  EXPECT_EQ(free->ImageIndex(), freeAt);
  EXPECT_EQ(animals->ImageIndex(), animalsAt);

  // Both loading, then the library leaves and comes back: only the first row goes on.
  free->resumeDownload();
  animals->resumeDownload();
  Step(2);
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_1"))).Click());
  Step(2);
  const int freePaused = free->ImageIndex();
  const int animalsPaused = animals->ImageIndex();
  Advance(2);
  EXPECT_FALSE(free->LoaderRunning());
  EXPECT_FALSE(animals->LoaderRunning());
  EXPECT_EQ(free->ImageIndex(), freePaused);
  EXPECT_EQ(animals->ImageIndex(), animalsPaused);
  EXPECT_TRUE(free->Downloading());
  EXPECT_TRUE(animals->Downloading());
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_0"))).Click());
  // Thumbnails come from the cache's and the network's threads, in their own time.
  ASSERT_TRUE(StepUntil([&] { return free->ImageIndex() > freePaused; }));
  EXPECT_FALSE(animals->LoaderRunning());
  EXPECT_EQ(animals->ImageIndex(), animalsPaused);
}

// A page whose `next` leads back to a page the row has already read (itself, or the first) ends
// the row; following it would add the same pictures again every 15 seconds for as long as the
// user scrolls.
TEST_F(MenuTest, ANextAddressThatLoopsBackEndsTheRow) {
  ScriptedHttpServer catalogue;
  UseScriptedCatalogue(catalogue);
  auto page = [](int first, const QString& next) { return Page(first, next, 100000000); };
  const QString second = catalogue.Url(QStringLiteral("/images/?page=2")).toString();
  const QString first = CatalogueLoading::CategoryPageUrl(AppSettings::Current().imagesUrl, 5);
  for (const QString& loopsTo : {second, first}) {
    SCOPED_TRACE(loopsTo.toStdString());
    catalogue.ScriptSequence("/images/", {Answer(page(1, second)), Answer(page(31, loopsTo))});
    const int asked = catalogue.Hits("/images/");
    LoadAndStep(QStringLiteral("Main Menu"));
    ASSERT_TRUE(StepUntil([&] { return Row(QStringLiteral("FREE")) && Row(QStringLiteral("FREE"))->ButtonCount() == 30; }));
    ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
    (void)window.grabWindow();
    // The second page arrives and its buttons are made; scrolling on for longer than a cool-down
    // asks for nothing more.
    ASSERT_TRUE(StepUntil([&] {
      ScrollNearEnd(free);
      return free->ButtonCount() == 60;
    }));
    bool askedAgain = false;
    for (const double until = loop.GetClock().Time() + ImageCategoryContainer::timeOut + 5; loop.GetClock().Time() < until;) {
      askedAgain = ScrollNearEnd(free) || askedAgain;
      Step();
    }
    EXPECT_FALSE(askedAgain);
    EXPECT_EQ(catalogue.Hits("/images/") - asked, 2);
    EXPECT_EQ(free->ButtonCount(), 60);
  }
}

// A page that does not arrive leaves the row as it was: a first page makes no buttons and takes
// its busy indicator away; a further page keeps the buttons and is asked for again once the
// cool-down is over.
TEST_F(MenuTest, APageThatDoesNotArriveLeavesTheRowAsItWas) {
  ScriptedHttpServer catalogue;
  UseScriptedCatalogue(catalogue);
  auto page = [](int first, const QString& next) { return Page(first, next, 60); };
  ScriptedHttpServer::Reply failing;
  failing.status = 500;
  failing.reason = "Internal Server Error";
  const QString second = catalogue.Url(QStringLiteral("/images/?page=2")).toString();
  catalogue.ScriptSequence("/images/", {failing, Answer(page(1, second)), Answer("not a page"), Answer(page(31, ""))});
  auto failures = [](const engine::LogCapture& log) {
    return int(log.Lines().filter(QStringLiteral("did not arrive")).size());
  };
  engine::LogCapture log;
  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_TRUE(StepUntil([&] { return failures(log) == 1; }));
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ASSERT_TRUE(free);
  EXPECT_EQ(free->ButtonCount(), 0);
  EXPECT_FALSE(free->HasPage());
  EXPECT_FALSE(free->ImagesLoaded());
  EXPECT_FALSE(VornUIUtilites::Instance()->GetPreloader()->IsShown());

  free->FirstRetrieval();
  ASSERT_TRUE(StepUntil([&] { return free->ButtonCount() == 30 && free->ImagesLoaded(); }));
  (void)window.grabWindow();
  ASSERT_TRUE(StepUntil([&] {
    ScrollNearEnd(free);
    return failures(log) == 2;
  }));
  EXPECT_EQ(free->ButtonCount(), 30);
  EXPECT_TRUE(free->ImagesLoaded());
  ASSERT_TRUE(StepUntil([&] {
    ScrollNearEnd(free);
    return free->ButtonCount() == 60;
  }));
  EXPECT_EQ(catalogue.Hits("/images/"), 4);
}

// The new and popular rows ask what the settings name, with a row's page size unless the
// address names one.
TEST_F(MenuTest, TheSpecialRowsAskTheAddressesTheSettingsName) {
  AppSettings::Current().newImagesUrl = QStringLiteral("/api/resources/images/popular/");
  AppSettings::Current().popularImagesUrl = QStringLiteral("/api/resources/images/new/?page_size=10");
  OpenMenu();
  ResetRequests();
  Find<CustomImageContainer>(QStringLiteral("newImageContainer"))->FirstRetrieval();
  Find<CustomImageContainer>(QStringLiteral("popularImageContainer"))->FirstRetrieval();
  // Other rows of the menu ask for pictures too: wait for these two addresses themselves.
  ASSERT_TRUE(StepUntil([&] {
    return Requests(QStringLiteral("/api/resources/images/popular/?page_size=72")) >= 1 &&
           Requests(QStringLiteral("/api/resources/images/new/?page_size=10")) >= 1;
  }));
  EXPECT_EQ(Requests(QStringLiteral("/api/resources/images/popular/?page_size=72")), 1);
  EXPECT_EQ(Requests(QStringLiteral("/api/resources/images/new/?page_size=10")), 1);
}

}  // namespace
}  // namespace app::testing
