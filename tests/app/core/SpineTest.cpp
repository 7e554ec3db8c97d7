/*
 * Follows the app's main path with its real scenes: the intro, the menu with its categories, and
 * the opening of a page in the Drawing scene. Where a test needs a certain answer or a failure, it
 * points categoriesUrl at a scripted server before loading the menu, since loading is what
 * triggers the request. The managers are reached through their Instance() functions and must
 * survive scene changes, while the categoriesReady and pageOpened signals mark the moments the
 * tests wait for.
 */
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>

#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/core/Loading.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/ScriptedHttpServer.h"
#include "tests/support/SceneFixture.h"

using namespace app;
using engine::nettest::ScriptedHttpServer;

// The app's real scenes against the real backend with a small generated catalogue.
using AppSceneTest = app::testing::SceneTest;

namespace {

ScriptedHttpServer::Reply Json(int status, const QByteArray& body) {
  ScriptedHttpServer::Reply reply;
  reply.status = status;
  reply.reason = status == 200 ? "OK" : "Internal Server Error";
  reply.headers = {{"Content-Type", "application/json"}};
  reply.body = body;
  return reply;
}

// Two adjacent literals that join into one JSON body. The order FREE, Animals matters, as a later
// test compares the names in sequence.
const QByteArray TwoCategories =
    R"({"count":2,"next":null,"previous":null,"results":[{"id":1,"name":"FREE","images_count":3},)"
    R"({"id":2,"name":"Animals","images_count":5}]})";

}  // namespace

TEST_F(AppSceneTest, IntroWaitsFourSecondsThenTheMenuListsTheServersCategories) {
  ASSERT_TRUE(scenes->LoadScene(0));
  loop.Step();
  ASSERT_EQ(scenes->ActiveSceneIndex(), 0);
  // 3.9 seconds in steps of 0.05 must leave the intro up; the next 0.2 bring the total to 4.1 and
  // past the four-second wait.
  loop.Advance(3.9, 0.05);
  EXPECT_EQ(scenes->ActiveSceneIndex(), 0);
  loop.Advance(0.2, 0.05);
  loop.Step();
  ASSERT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));

  // A total above zero is not enough by itself: the names are compared below, so loading must have
  // finished too.
  ASSERT_TRUE(StepUntil([] {
    auto* game = GameManager::Instance();
    return game && game->TotalCategories() > 0 && !game->LoadingCategories();
  }));

  // What the server itself answers, read independently of the app's loading code.
  engine::WebRequest direct(engine::WebRequest::Method::Get,
                              QUrl(BaseUrl() + QStringLiteral("/api/resources/categories/")));
  direct.Send();
  ASSERT_TRUE(StepUntil([&] { return direct.IsDone(); }));
  const auto served = engine::JsonReader::Read<CategoriesResponse>(direct.Body());
  ASSERT_TRUE(served);
  QStringList names;
  for (const auto& c : served->results) names << c.name;
  ASSERT_FALSE(names.isEmpty());
  EXPECT_TRUE(names.contains(QStringLiteral("FREE")));
  // Compares names and order with the direct answer, so the test does not depend on what the
  // catalogue was seeded with.
  EXPECT_EQ(GameManager::Instance()->CategoryNames(), names);

  // The menu shows them: the status line that stands in for an empty catalogue is gone.
  loop.Step();
  auto* status = Find<QQuickItem>(QStringLiteral("menuStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
}

TEST_F(AppSceneTest, ReturningToTheMenuAsksAgainAndKeepsTheFirstManagers) {
  ScriptedHttpServer categories;
  categories.Script("/categories/", Json(200, TwoCategories));
  AppSettings settings = AppSettings::Current();
  // Set before the menu is loaded; the request made on loading would otherwise go to the fixture's
  // backend.
  settings.categoriesUrl = categories.Url(QStringLiteral("/categories/")).toString();
  AppSettings::Set(settings);

  LoadAndStep(QStringLiteral("Main Menu"));
  // Held weakly: a manager deleted and made anew (perhaps at the same address) must not pass.
  const QPointer<GameManager> first = GameManager::Instance();
  ASSERT_TRUE(first);
  const QPointer<VornGameManager> selection = VornGameManager::Instance();
  const QPointer<VornUIUtilites> ui = VornUIUtilites::Instance();
  ASSERT_TRUE(selection && ui);
  ASSERT_TRUE(StepUntil([&] { return categories.Hits("/categories/") == 1 && first->TotalCategories() == 2; }));
  // These two values are marks: a manager made anew would not carry them, so finding them again
  // shows that the state lived through the scene changes.
  first->lastTab = GameManager::LastPressedTab::gallery;
  selection->currentlySelectedPictureGalleryPictureID = QStringLiteral("77");

  LoadAndStep(QStringLiteral("Drawing"));
  LoadAndStep(QStringLiteral("Main Menu"));
  // The wait accepts two or more hits so that it cannot hang on a surplus one; the exact count is
  // checked at the end.
  ASSERT_TRUE(StepUntil([&] { return categories.Hits("/categories/") >= 2 && !first->LoadingCategories(); }));
  // One more second lets duplicate managers disappear and any extra request arrive before the
  // counting below.
  loop.Advance(1.0);

  ASSERT_TRUE(first && selection && ui) << "the first managers are still alive";
  EXPECT_EQ(GameManager::Instance(), first.data());
  EXPECT_EQ(VornGameManager::Instance(), selection.data());
  EXPECT_EQ(VornUIUtilites::Instance(), ui.data());
  EXPECT_EQ(first->lastTab, GameManager::LastPressedTab::gallery);
  EXPECT_EQ(selection->currentlySelectedPictureGalleryPictureID, QStringLiteral("77"));
  // The newcomers are gone, the popup and busy indicator with them.
  EXPECT_EQ(FindAll<GameManager>().size(), 1);
  EXPECT_EQ(FindAll<VornUIUtilites>().size(), 1);
  EXPECT_EQ(FindAll<QQuickItem>(QStringLiteral("popup")).size(), 1);
  EXPECT_EQ(FindAll<QQuickItem>(QStringLiteral("preloader")).size(), 1);
  // Once per menu visit; the Drawing scene asks nothing.
  EXPECT_EQ(categories.Hits("/categories/"), 2);
}

TEST_F(AppSceneTest, AFailedLoadKeepsTheEarlierListAndBuildsFromIt) {
  ScriptedHttpServer categories;
  // The first request gets the list and the second the failure, so the order of the loads below is
  // part of the test.
  categories.ScriptSequence("/categories/", {Json(200, TwoCategories), Json(500, R"({"detail":"down"})")});
  AppSettings settings = AppSettings::Current();
  settings.categoriesUrl = categories.Url(QStringLiteral("/categories/")).toString();
  AppSettings::Set(settings);

  LoadAndStep(QStringLiteral("Main Menu"));
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  QSignalSpy ready(game, &GameManager::categoriesReady);
  // The first list must be in place before the failing load starts, or there would be nothing to
  // fall back on.
  ASSERT_TRUE(StepUntil([&] { return ready.count() == 1; }));

  // Capturing begins only now, so the message found below belongs to the second load.
  engine::LogCapture log;
  game->InitDatas();
  ASSERT_TRUE(StepUntil([&] { return !game->LoadingCategories(); }));
  // The signal comes a second time although the request failed, because the menu is built again
  // from the earlier list.
  EXPECT_EQ(ready.count(), 2);
  EXPECT_EQ(game->CategoryNames(), (QStringList{QStringLiteral("FREE"), QStringLiteral("Animals")}));
  EXPECT_EQ(game->TotalCategories(), 2);
  // The earlier list now stands in from the response cache, and the log says why.
  EXPECT_TRUE(log.Contains(QStringLiteral("Internal Server Error")));
}

TEST_F(AppSceneTest, AFailedFirstLoadBuildsNothing) {
  ScriptedHttpServer categories;
  categories.Script("/categories/", Json(500, R"({"detail":"down"})"));
  AppSettings settings = AppSettings::Current();
  settings.categoriesUrl = categories.Url(QStringLiteral("/categories/")).toString();
  AppSettings::Set(settings);

  LoadAndStep(QStringLiteral("Main Menu"));
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  QSignalSpy ready(game, &GameManager::categoriesReady);
  // Waiting for the hit as well rules out the moment before the request has started, when nothing
  // is loading either.
  ASSERT_TRUE(StepUntil([&] { return categories.Hits("/categories/") == 1 && !game->LoadingCategories(); }));
  loop.Step();
  // With no earlier list to fall back on, the signal stays silent and the status line remains.
  EXPECT_EQ(ready.count(), 0);
  EXPECT_EQ(game->TotalCategories(), 0);
  auto* status = Find<QQuickItem>(QStringLiteral("menuStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->property("text").toString(), QStringLiteral("No pictures to show yet"));
}

TEST_F(AppSceneTest, OpeningAPageReadsItsRegionsAndLoadsDrawing) {
  LoadAndStep(QStringLiteral("Main Menu"));
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(Loading::instance, nullptr);

  ColoringPageConfig page;
  page.name = page.scratchID = QStringLiteral("5");
  page.UniqueId = QStringLiteral("Plumvale_5");
  // A small page, wider than it is high, so that swapped axes would show. Each pixel gets a colour
  // of its own from its position: x = 3, y = 1 becomes {30, 101, 7, 255}.
  page.RegionTexture = engine::Texture(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) page.RegionTexture.SetPixel32(x, y, {quint8(10 * x), quint8(100 + y), 7, 255});
  QSignalSpy opened(game, &GameManager::pageOpened);
  // The menu's bar goes with the menu once "Drawing" loads; read it as the page opens.
  double barTarget = -1;
  // The page as GameManager hands it to the canvas (which then keeps a white start as its colour).
  engine::Texture start;
  // Both values are taken inside the signal, since the Loading instance may be gone once the scene
  // has changed; the null check covers that case.
  QObject::connect(game, &GameManager::pageOpened, game, [&] {
    barTarget = Loading::instance ? Loading::instance->Target() : -1;
    start = game->choosenPage.StartImageTexture;
  });
  game->SetPage(page);
  loop.Step();
  // The preloader is up one step after SetPage, before the page has opened, and gone again once
  // Drawing is active.
  EXPECT_TRUE(VornUIUtilites::Instance()->GetPreloader()->IsShown());
  ASSERT_TRUE(StepUntil([&] { return opened.count() == 1; }, 5));
  EXPECT_DOUBLE_EQ(barTarget, 10.0);  // 1.0 of ten segments

  ASSERT_EQ(game->regionColors.size(), 8u);
  // The colours lie row by row, at index y * width + x: with a width of 4, index 3 ends the first
  // row and index 4 is x = 0, y = 1.
  EXPECT_EQ(game->regionColors[0], page.RegionTexture.GetPixel32(0, 0));  // bottom row first
  EXPECT_EQ(game->regionColors[3], page.RegionTexture.GetPixel32(3, 0));
  EXPECT_EQ(game->regionColors[4], page.RegionTexture.GetPixel32(0, 1));
  ASSERT_EQ(start.Width(), 4);
  ASSERT_EQ(start.Height(), 2);
  // A new page starts with a white, fully transparent image of the same size as its regions.
  for (const auto& pixel : start.GetPixels32()) EXPECT_EQ(pixel, (engine::Color32{255, 255, 255, 0}));
  loop.Step();
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Drawing"));
  EXPECT_FALSE(VornUIUtilites::Instance()->GetPreloader()->IsShown());

  // A saved artwork being continued keeps its colouring.
  ColoringPageConfig continued = page;
  // The 2 by 2 size differs from the 4 by 2 regions on purpose: a blank image put in its place
  // would have a width of 4.
  continued.StartImageTexture = engine::Texture(2, 2, {1, 2, 3, 255});
  QSignalSpy again(GameManager::Instance(), &GameManager::pageOpened);
  GameManager::Instance()->SetPage(continued);
  ASSERT_TRUE(StepUntil([&] { return again.count() == 1; }, 5));
  EXPECT_EQ(GameManager::Instance()->choosenPage.StartImageTexture.Width(), 2);
  EXPECT_EQ(GameManager::Instance()->choosenPage.StartImageTexture.GetPixel32(1, 1),
            (engine::Color32{1, 2, 3, 255}));
}

TEST(GameManagerTest, NewWhiteTextureIsWhiteAndTransparent) {
  const engine::Texture texture = GameManager::GetNewWhiteTexture(4, 2);
  const auto pixels = texture.GetPixels32();
  // 4 times 2 pixels; the count also keeps the loop below from passing on an empty image.
  ASSERT_EQ(pixels.size(), 8u);
  for (const auto& pixel : pixels) EXPECT_EQ(pixel, (engine::Color32{255, 255, 255, 0}));
}
