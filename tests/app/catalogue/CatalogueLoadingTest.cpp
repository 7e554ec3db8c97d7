/*
 * Checks CatalogueLoading at three levels: building page addresses, reading a page body, and
 * requesting the category list over HTTP. The address and record tests call plain functions, while
 * the loading tests start a routine on an Owner and step a FrameLoop until it ends. One loading
 * test talks to an EmbeddedServer filled with seed pictures, the other to a scripted server that
 * gives bad answers. Results come back through a Load, so a test can fill the list beforehand and
 * see whether a failure disturbs it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/core/CatalogueLoading.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/net/WebRequest.h"
#include "server/EmbeddedServer.h"
#include "tests/engine/net/ScriptedHttpServer.h"
#include "tests/support/StepUntil.h"

using namespace app;
using engine::testing::StepUntil;

namespace {

// Owns the loading routine, as the game manager does in the app.
struct Owner : engine::Component {
  using Component::Component;
};

// The routine writes into both fields while the loop steps, so a Load has to outlive its Request
// call. The outcome starts as KeptPrevious, so Loaded can only come from the routine.
struct Load {
  CategoriesResponse list;
  CatalogueLoading::Outcome outcome = CatalogueLoading::Outcome::KeptPrevious;
};

// Runs RequestingCategories for `url` into `load`.
bool Request(engine::FrameLoop& loop, Owner& owner, const QString& url, Load& load) {
  // The id ties the wait to this one routine, so one Owner can serve several requests in turn. The
  // result says only that the routine ended in time; whether the load worked is in load.outcome.
  const auto id = owner.StartRoutine(CatalogueLoading::RequestingCategories(url, load.list, load.outcome));
  return StepUntil(loop, [&] { return !owner.IsRoutineRunning(id); });
}

}  // namespace

TEST(CatalogueAddressTest, PageAddressesForEveryKindOfId) {
  const QString base = QStringLiteral("http://127.0.0.1:8000/api/resources/images/");
  // Ids from zero up are written into the query, so 0 still gives category_id=0. Negative ids such
  // as -1 and -30 drop that parameter and ask for pictures of every category.
  EXPECT_EQ(CatalogueLoading::CategoryPageUrl(base, 7),
            base + QStringLiteral("?category_id=7&ordering=-created_at&page_size=72"));
  EXPECT_EQ(CatalogueLoading::CategoryPageUrl(base, 0),
            base + QStringLiteral("?category_id=0&ordering=-created_at&page_size=72"));
  EXPECT_EQ(CatalogueLoading::CategoryPageUrl(base, -1), base + QStringLiteral("?ordering=-created_at&page_size=72"));
  // The optional third argument replaces the page size of 72.
  EXPECT_EQ(CatalogueLoading::CategoryPageUrl(base, -30, 12), base + QStringLiteral("?ordering=-created_at&page_size=12"));
}

TEST(CatalogueRecordsTest, APageBelongsToTheCategoryAskedFor) {
  // The body disagrees with the request on purpose: its id is 99 and its name Other, while
  // category 4, Animals, was asked for. It also has an unknown field, and a second picture without
  // preview, outline or region; neither may make the read fail.
  const QByteArray body = R"({"id":99,"name":"Other","count":3,"next":null,"previous":null,"results":[
      {"id":11,"is_new":true,"preview":"p","outline":"o","region":"r","unknown":1},
      {"id":12,"is_new":false}]})";
  CategoriesResponse::Category category;
  category.id = 4;
  category.name = QStringLiteral("Animals");
  const auto page = CatalogueLoading::ReadCategoryPage(body, category);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->id, 4);
  EXPECT_EQ(page->name, QStringLiteral("Animals"));
  ASSERT_EQ(page->results.size(), 2u);
  for (const auto& image : page->results) {
    EXPECT_EQ(image.categoryId, 4);
    EXPECT_FALSE(image.loaded);
    EXPECT_FALSE(image.texture);
  }
  EXPECT_TRUE(page->results[0].is_new);
  EXPECT_EQ(page->results[0].region, QStringLiteral("r"));
  EXPECT_TRUE(page->IsLastPage());

  const auto more = CatalogueLoading::ReadCategoryPage(R"({"next":"http://x/?page=2","results":[]})", category);
  ASSERT_TRUE(more);
  EXPECT_FALSE(more->IsLastPage());
  // An empty next address ends the paging just as null does.
  EXPECT_TRUE(CatalogueLoading::ReadCategoryPage(R"({"next":"","results":[]})", category)->IsLastPage());
  EXPECT_FALSE(CatalogueLoading::ReadCategoryPage("not json", category));
  // A fresh Image has category 1, so the 4 seen above must have been set by ReadCategoryPage.
  EXPECT_EQ(CategoriesIdResponse::Image{}.categoryId, 1);
}

TEST(CatalogueLoadingTest, CategoriesAndPagesFromTheRealServer) {
  QTemporaryDir dir;
  // Set before the server starts. The app and the server get separate folders under dir, which is
  // declared first and so is removed only after the server object is gone.
  engine::DataFolder::SetOverride(dir.filePath(QStringLiteral("app")));
  server::ServerConfig config;
  config.dataDir = dir.filePath(QStringLiteral("server"));
  config.seedPicturesPerCategory = 2;
  config.seedImageSize = 64;
  config.passwordCost = server::PasswordCost::Minimal;
  server::EmbeddedServer backend(config);
  QString error;
  ASSERT_TRUE(backend.Start(&error)) << error.toStdString();

  engine::FrameLoop loop;
  auto* owner = new Owner;
  owner->Wake();
  Load load;
  ASSERT_TRUE(Request(loop, *owner, backend.BaseUrl() + QStringLiteral("/api/resources/categories/"), load));
  ASSERT_EQ(load.outcome, CatalogueLoading::Outcome::Loaded);
  ASSERT_FALSE(load.list.results.empty());
  EXPECT_EQ(load.list.count, int(load.list.results.size()));

  // The first page of the first category, read as the rows read it.
  const auto& category = load.list.results.front();
  // The address takes its id from the list just loaded, so this also shows that the ids the server
  // lists are accepted by its images endpoint.
  engine::WebRequest page(
      engine::WebRequest::Method::Get,
      QUrl(CatalogueLoading::CategoryPageUrl(backend.BaseUrl() + QStringLiteral("/api/resources/images/"), category.id)));
  page.Send();
  ASSERT_TRUE(StepUntil(loop, [&] { return page.IsDone(); }));
  ASSERT_EQ(page.StatusCode(), 200) << page.Text().toStdString();
  const auto read = CatalogueLoading::ReadCategoryPage(page.Body(), category);
  ASSERT_TRUE(read);
  ASSERT_FALSE(read->results.empty());
  for (const auto& image : read->results) {
    EXPECT_EQ(image.categoryId, category.id);
    // The outline must be a full address, not a path relative to the server.
    EXPECT_TRUE(image.outline.startsWith(QStringLiteral("http"))) << image.outline.toStdString();
  }
  owner->Destroy();
  loop.Step();
  // The folder set at the top is deleted with dir on return, so the override must not stay behind
  // for later tests.
  engine::DataFolder::SetOverride({});
}

TEST(CatalogueLoadingTest, AFailedLoadKeepsWhatWasThere) {
  engine::nettest::ScriptedHttpServer http;
  // Valid JSON with status 503, so the status alone has to make this load fail. The garbage reply
  // below sets no status and fails by its body.
  engine::nettest::ScriptedHttpServer::Reply broken;
  broken.status = 503;
  broken.reason = "Service Unavailable";
  broken.body = R"({"detail":"later"})";
  http.Script("/down/", broken);
  engine::nettest::ScriptedHttpServer::Reply garbage;
  garbage.body = "<html>not a list</html>";
  http.Script("/garbage/", garbage);

  engine::FrameLoop loop;
  auto* owner = new Owner;
  owner->Wake();
  // Created before the first request so that it can catch the messages checked at the end.
  engine::LogCapture log;

  // With no earlier list there is still none.
  Load empty;
  ASSERT_TRUE(Request(loop, *owner, http.Url(QStringLiteral("/down/")).toString(), empty));
  EXPECT_EQ(empty.outcome, CatalogueLoading::Outcome::KeptPrevious);
  EXPECT_TRUE(empty.list.results.empty());

  // An earlier list survives an error status, an answer that is not a list and a bad address.
  Load earlier;
  // A single category named FREE serves as a marker. The same Load goes through all three failures
  // without being refilled, so a loss in any round shows up.
  earlier.list.results.push_back({});
  earlier.list.results.back().name = QStringLiteral("FREE");
  for (const QString& url : {http.Url(QStringLiteral("/down/")).toString(), http.Url(QStringLiteral("/garbage/")).toString(),
                             QStringLiteral("not an address")}) {
    ASSERT_TRUE(Request(loop, *owner, url, earlier));
    EXPECT_EQ(earlier.outcome, CatalogueLoading::Outcome::KeptPrevious) << url.toStdString();
    ASSERT_EQ(earlier.list.results.size(), 1u);
    EXPECT_EQ(earlier.list.results.front().name, QStringLiteral("FREE"));
  }
  // KeptPrevious is the same for each failure, so the log is what tells a bad status from an
  // unreadable body.
  EXPECT_TRUE(log.Contains(QStringLiteral("status 503")));
  EXPECT_TRUE(log.Contains(QStringLiteral("is not a category list")));
  owner->Destroy();
  loop.Step();
}
