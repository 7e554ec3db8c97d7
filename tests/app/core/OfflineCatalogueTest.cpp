// The catalogue when its server cannot be reached. Before, the menu showed an empty library
// with no word, even after earlier visits; now the last list stands in with an offline note,
// and with no list at all the menu says so; either way a retry asks again.
#include <QQuickItem>
#include <QSignalSpy>

#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "engine/ui/ButtonRef.h"
#include "tests/engine/net/ScriptedHttpServer.h"
#include "tests/support/SceneFixture.h"

using namespace app;
using engine::nettest::ScriptedHttpServer;

namespace {

ScriptedHttpServer::Reply Categories(const QByteArray& names) {
  ScriptedHttpServer::Reply reply;
  reply.headers = {{"Content-Type", "application/json"}};
  reply.body = R"({"count":1,"next":null,"previous":null,"results":[{"id":1,"name":")" + names + R"(","images_count":3}]})";
  return reply;
}

class OfflineCatalogueTest : public app::testing::SceneTest {
 protected:
  GameManager* OpenMenu(ScriptedHttpServer& categories) {
    UseServer(categories);
    LoadAndStep(QStringLiteral("Main Menu"));
    return GameManager::Instance();
  }
  void UseServer(ScriptedHttpServer& categories) {
    AppSettings settings = AppSettings::Current();
    // The response cache outlives each test's server, whose port may come round again.
    settings.categoriesUrl =
        categories.Url(QStringLiteral("/categories/?test=%1").arg(::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .toString();
    AppSettings::Set(settings);
  }
  bool Visible(const QString& name) const {
    auto* item = Find<QQuickItem>(name);
    return item && item->isVisible();
  }
};

TEST_F(OfflineCatalogueTest, TheLastListStandsInWithANoteAndARetry) {
  ScriptedHttpServer categories;
  ScriptedHttpServer::Reply down{500, "Internal Server Error", {}, "down"};
  categories.ScriptSequence("/categories/", {Categories("FREE"), down, Categories("Fresh")});
  GameManager* game = OpenMenu(categories);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->TotalCategories() == 1 && !game->LoadingCategories(); }));
  EXPECT_FALSE(game->Offline());
  EXPECT_FALSE(Visible(QStringLiteral("offlineNote")));

  // The next visit finds the server gone: the list as last seen, and a note that says so.
  QSignalSpy ready(game, &GameManager::categoriesReady);
  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_TRUE(StepUntil([&] { return ready.count() == 1 && !game->LoadingCategories(); }));
  EXPECT_TRUE(game->Offline());
  EXPECT_EQ(game->CategoryNames(), QStringList{QStringLiteral("FREE")});
  ASSERT_TRUE(StepUntil([&] { return Visible(QStringLiteral("offlineNote")); }));

  // Retry asks again; once the server is back the note goes.
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("offlineRetry"))).Click());
  ASSERT_TRUE(StepUntil([&] { return game->CategoryNames() == QStringList{QStringLiteral("Fresh")}; }));
  EXPECT_FALSE(game->Offline());
  ASSERT_TRUE(StepUntil([&] { return !Visible(QStringLiteral("offlineNote")); }));
}

TEST_F(OfflineCatalogueTest, AFirstStartWithoutServerOrListSaysSoAndOffersARetry) {
  // Nobody listens on the port of a server that is gone.
  auto gone = std::make_unique<ScriptedHttpServer>();
  GameManager* game = OpenMenu(*gone);
  gone.reset();
  ASSERT_NE(game, nullptr);
  game->InitDatas();
  ASSERT_TRUE(StepUntil([&] { return !game->LoadingCategories(); }));
  EXPECT_TRUE(game->Offline());
  EXPECT_EQ(game->TotalCategories(), 0);
  ASSERT_TRUE(StepUntil([&] { return Visible(QStringLiteral("menuRetry")); }));

  // The server is there again: a retry builds the menu.
  ScriptedHttpServer back;
  back.Script("/categories/", Categories("FREE"));
  UseServer(back);
  QSignalSpy ready(game, &GameManager::categoriesReady);
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("menuRetry"))).Click());
  ASSERT_TRUE(StepUntil([&] { return ready.count() == 1; }));
  EXPECT_FALSE(game->Offline());
  EXPECT_EQ(game->CategoryNames(), QStringList{QStringLiteral("FREE")});
}

}  // namespace
