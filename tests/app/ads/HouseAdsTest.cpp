#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include "app/ads/VornAdsManager.h"
#include "app/ads/VornInternalAdsCell.h"
#include "app/ads/VornInternalAdsManager.h"
#include "app/ads/VornInternalAdsUI.h"
#include "app/catalogue/CategoryToggler.h"
#include "app/core/AppSettings.h"
#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/MenuController.h"
#include "app/core/PlatformServices.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/net/NetworkAccess.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/ScrollRef.h"
#include "tests/engine/net/ScriptedHttpServer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/platform/RecordingAds.h"
#include "tests/support/platform/RecordingUrlOpener.h"

namespace app::testing {
namespace {

// The real main menu against the backend with its seeded house adverts: one outside banner, then
// banners into the library, a category, a running and an ended challenge, the gallery and my work.
class HouseAdsTest : public SceneTest {
 protected:
  static void SetUpTestSuite() {
    server::ServerConfig config;
    config.seedSource = server::SeedSource::Generated;
    config.seedPicturesPerCategory = 2;
    config.seedImageSize = 64;
    StartServer(config, server::MediaSeed::Quick);
  }

  HouseAdsTest() { PlatformServices::UseUrlOpener(&opener); }
  ~HouseAdsTest() override { PlatformServices::UseUrlOpener(nullptr); }

  // Opens the menu and waits until every banner of the strip has arrived.
  void OpenMenu() {
    LoadAndStep(QStringLiteral("Main Menu"));
    ASSERT_TRUE(StepUntil([this] {
      VornInternalAdsUI* strip = Strip();
      return MenuController::Instance() && MenuController::Instance()->RowCount() > 0 && strip &&
             strip->TotalBannerCount() > 0 && strip->BannerFetchedCount() == strip->TotalBannerCount();
    }));
  }

  static VornInternalAdsUI* Strip() { return VornInternalAdsUI::Current(); }
  engine::ui::ScrollRef View() const { return engine::ui::ScrollRef(Find(QStringLiteral("houseAdStrip"))); }
  double Position() const { return View().HorizontalPosition(); }

  VornInternalAdsCell* Banner(const QString& link) const {
    for (VornInternalAdsCell* cell : Strip()->Cells())
      if (cell->Link() == link) return cell;
    return nullptr;
  }

  // Scrolls the banner into view and taps it as a finger would.
  void TapBanner(VornInternalAdsCell* cell) {
    ASSERT_TRUE(cell);
    Strip()->BannerTouched();
    QQuickItem* view = View().Item();
    view->setProperty("contentX", cell->HostItem()->x());
    Frames(2);
    Tap(cell->HostItem());
    Advance(0.5);  // pages fade in and out
  }

  int CheckedTab() const {
    for (int i = 0; i < 4; ++i)
      if (Find(QStringLiteral("mainTab_%1").arg(i))->property("checked").toBool()) return i;
    return -1;
  }

  // The server's own answer, read apart from the app's code: the links in display order.
  QStringList ServedLinks() {
    engine::WebRequest direct(engine::WebRequest::Method::Get, QUrl(BaseUrl() + QStringLiteral("/api/ads/")));
    direct.Send();
    EXPECT_TRUE(StepUntil([&] { return direct.IsDone(); }));
    const auto served = VornInternalAdsManager::ReadAds(direct.Body());
    EXPECT_TRUE(served);
    QStringList links;
    for (const char* group : {"Top_Android", "Top_Inner_Link"})
      for (const Ads& ads : served ? served->ads : std::vector<Ads>{})
        if (ads.name == QLatin1String(group))
          for (const Ad& ad : ads.images) links << ad.url;
    return links;
  }

  engine::platform::RecordingUrlOpener opener;
};

TEST_F(HouseAdsTest, TheOutsideBannersComeFirstEachInItsOwnShape) {
  OpenMenu();
  QStringList shown;
  for (VornInternalAdsCell* cell : Strip()->Cells()) {
    shown << cell->Link();
    QQuickItem* item = cell->HostItem();
    // The seeded banners are four times as wide as they are high.
    EXPECT_NEAR(item->width(), 4 * item->height(), 1.0) << cell->Link().toStdString();
  }
  const QStringList served = ServedLinks();
  EXPECT_EQ(shown, served);
  ASSERT_GE(served.size(), 2);
  EXPECT_FALSE(served.first().startsWith(QStringLiteral("inner://")));
  EXPECT_TRUE(served.last().startsWith(QStringLiteral("inner://")));
  // Once the rows have their thumbnails and the strip has been on its way for a while.
  const auto settle = [this] {
    ASSERT_TRUE(FramesUntil([] { return engine::NetworkAccess::InFlight() == 0; }));
    Advance(6.0);
  };
  settle();
  Screenshot(QStringLiteral("house-ads-phone.png"));
  window.resize(1280, 800);
  settle();
  Screenshot(QStringLiteral("house-ads-desktop.png"));
}

TEST_F(HouseAdsTest, TheStripSweepsBackAndForthAndATouchHoldsItFiveSecondsAfterTheLast) {
  OpenMenu();
  ASSERT_TRUE(View().CanScrollHorizontally());
  // A second after the last banner arrived it sets off, a full sweep taking 25 seconds.
  Advance(0.9);
  EXPECT_EQ(Position(), 0.0);
  Advance(0.2 + 5.0);
  EXPECT_NEAR(Position(), 0.2, 0.02);
  Advance(20.0);
  EXPECT_GT(Position(), 0.98);
  Advance(5.0);
  EXPECT_NEAR(Position(), 0.8, 0.02) << "on the way back";

  Strip()->BannerTouched();
  const double held = Position();
  Advance(3.0);
  Strip()->BannerTouched();  // a second touch starts the pause again
  Advance(4.9);
  EXPECT_EQ(Position(), held);
  EXPECT_TRUE(Strip()->IsBannerTouched());
  // From the right half it sweeps on to the left end, then back and forth again.
  Advance(1.0);
  EXPECT_FALSE(Strip()->IsBannerTouched());
  EXPECT_LT(Position(), held);
  Advance(held / 0.04);
  EXPECT_LT(Position(), 0.05);
  Advance(5.0);
  EXPECT_NEAR(Position(), 0.2, 0.05);

  // Out of sight it stands still, and goes on when the library is back.
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_1"))).Click());
  Advance(0.5);
  const double away = Position();
  Advance(5.0);
  EXPECT_EQ(Position(), away);
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_0"))).Click());
  Advance(2.0);
  EXPECT_GT(Position(), away);
}

// An untouched menu must draw no frames: after a minute without a touch the strip rests where it
// is, and a touch anywhere on the screen sets it going again.
TEST_F(HouseAdsTest, AnUntouchedMenuLetsTheStripRestUntilTheNextTouch) {
  OpenMenu();
  ASSERT_TRUE(View().CanScrollHorizontally());
  Advance(VornInternalAdsUI::TweenDelaySeconds + VornInternalAdsUI::RestAfterSeconds - 1.0);
  EXPECT_FALSE(Strip()->IsResting());
  Advance(2.0);
  ASSERT_TRUE(Strip()->IsResting());
  ASSERT_TRUE(Strip()->CurrentTween());
  EXPECT_TRUE(Strip()->CurrentTween()->IsPaused());
  const double rested = Position();
  Advance(5.0);
  EXPECT_EQ(Position(), rested);

  Tap(QStringLiteral("mainTab_0"));  // the library's own tab: a touch that changes nothing
  Advance(1.0);
  EXPECT_FALSE(Strip()->IsResting());
  EXPECT_NE(Position(), rested);
}

// The strip is on the library: each banner is tapped there.
TEST_F(HouseAdsTest, EachLinkLeadsWhereItSays) {
  OpenMenu();
  QSignalSpy inner(VornInternalAdsManager::Instance(), &VornInternalAdsManager::innerLinkOpened);
  const QStringList links = ServedLinks();
  QString category;
  QStringList challenges;
  for (const QString& link : links) {
    if (link.startsWith(QStringLiteral("inner://category_"))) category = link;
    if (link.startsWith(QStringLiteral("inner://challenges_"))) challenges << link;
  }
  ASSERT_FALSE(category.isEmpty());
  ASSERT_EQ(challenges.size(), 2) << "a running and an ended challenge";

  // The tab each leads to, and the id it names (-1: none).
  struct Case {
    QString link;
    int tab;
    int id;
  };
  const auto idOf = [](const QString& link) { return link.section(QLatin1Char('_'), 1).toInt(); };
  const std::vector<Case> cases = {
      {links.first(), 0, -1},
      {QStringLiteral("inner://gallery"), 1, -1},
      {QStringLiteral("inner://library"), 0, -1},
      {QStringLiteral("inner://myWork"), 2, -1},
      {category, 0, idOf(category)},
      {challenges[0], 3, idOf(challenges[0])},
      {challenges[1], 3, idOf(challenges[1])},
  };
  const char* pages[] = {"libraryPage", "galleryPage", "myWorkPage", "challengesPage"};
  QList<bool> ended;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.toStdString());
    // A row that is fetching its first page covers the screen with the busy indicator.
    ASSERT_TRUE(StepUntil([] { return engine::NetworkAccess::InFlight() == 0; }));
    ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_0"))).Click());
    Advance(0.5);
    const size_t opened = opener.Opened().size();
    inner.clear();
    TapBanner(Banner(c.link));
    EXPECT_TRUE(Strip()->IsBannerTouched()) << "a tap holds the strip too";
    const bool outside = !c.link.startsWith(QStringLiteral("inner://"));
    if (!outside) {
      // A challenge is fetched before it opens.
      ASSERT_TRUE(StepUntil([&] { return inner.size() == 1; }));
      Advance(0.5);
      EXPECT_EQ(inner.first().at(0).toString(), c.link.mid(8).section(QLatin1Char('_'), 0, 0));
      EXPECT_EQ(inner.first().at(1).toInt(), c.id);
    }
    EXPECT_EQ(CheckedTab(), c.tab);
    EXPECT_TRUE(Find<engine::ui::ScreenElement>(QString::fromLatin1(pages[c.tab]))->IsShown());
    ASSERT_EQ(opener.Opened().size(), opened + (outside ? 1 : 0));
    if (outside) {
      EXPECT_EQ(opener.Opened().back(), QUrl(c.link));
    }
    if (c.link.startsWith(QStringLiteral("inner://challenges_"))) {
      EXPECT_EQ(VornGameManager::Instance()->currentlySelectedChallenge.id, c.id);
      ended << VornGameManager::Instance()->currentlySelectedChallenge.IsExpired();
    }
  }
  EXPECT_EQ(ended.size(), 2);
  EXPECT_EQ(ended.count(true), 1) << "a running and an ended challenge";

  // The category's row is the one open now.
  ImageCategoryContainer* row = MenuController::Instance()->RowOf(idOf(category));
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->UiElement()->IsShown());
  EXPECT_TRUE(row->Toggler()->IsChecked());

  // From another tab the library link brings the library back.
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_3"))).Click());
  Advance(0.5);
  VornInternalAdsManager::Instance()->FollowLink(QStringLiteral("inner://library"));
  Advance(0.5);
  EXPECT_EQ(CheckedTab(), 0);
  EXPECT_TRUE(Find<engine::ui::ScreenElement>(QStringLiteral("libraryPage"))->IsShown());
  EXPECT_FALSE(Find<engine::ui::ScreenElement>(QStringLiteral("challengesPage"))->IsShown());
}

TEST_F(HouseAdsTest, LinksIntoNoPlaceDoNothing) {
  OpenMenu();
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_1"))).Click());
  Advance(0.5);
  QSignalSpy inner(VornInternalAdsManager::Instance(), &VornInternalAdsManager::innerLinkOpened);
  for (const char* link : {"inner://shop", "inner://category", "inner://category_x", "inner://challenges_"}) {
    VornInternalAdsManager::Instance()->FollowLink(QString::fromLatin1(link));
    Advance(0.5);
  }
  // A challenge the backend does not know: the busy indicator goes again, and that is all.
  VornInternalAdsManager::Instance()->FollowLink(QStringLiteral("inner://challenges_987654"));
  ASSERT_TRUE(StepUntil([&] { return Requests(QStringLiteral("/987654/")) == 1; }));
  Advance(1.0);
  EXPECT_FALSE(VornUIUtilites::Instance()->GetPreloader()->IsShown());
  EXPECT_EQ(inner.size(), 0);
  EXPECT_TRUE(opener.Opened().empty());
  EXPECT_EQ(CheckedTab(), 1);
}

// A banner whose image is missing leaves the strip; one whose answer is no picture stays empty;
// either way the strip never has all its banners and stands still.
TEST_F(HouseAdsTest, ABannerThatDoesNotArriveKeepsTheStripStill) {
  OpenMenu();
  VornInternalAdsManager* manager = VornInternalAdsManager::Instance();
  const std::vector<Ad>* served = manager->GetAdsWithName(AdTypes::topInner);
  ASSERT_TRUE(served && !served->empty());
  const Ad good = served->front();
  const Ad missing{90, BaseUrl() + QStringLiteral("/media/ads/missing.png"), QStringLiteral("inner://missing")};
  const Ad notAPicture{91, BaseUrl() + QStringLiteral("/api/configs/version/"), QStringLiteral("inner://notAPicture")};
  // Wider than a phone together, so that there would be somewhere to scroll.
  manager->currentAdsResponse = AdsResponse{{Ads{1, QStringLiteral("Top_Inner_Link"), {good, missing, good, notAPicture, good}}}};
  Strip()->MakeAndShowAds();
  ASSERT_TRUE(StepUntil([&] { return Strip()->BannerFetchedCount() == 3 && Strip()->Cells().size() == 4; }));
  Advance(3.0);
  EXPECT_EQ(Strip()->TotalBannerCount(), 5);
  EXPECT_EQ(Strip()->CurrentTween(), nullptr);
  EXPECT_EQ(Position(), 0.0);
  EXPECT_EQ(Banner(missing.url), nullptr);
  ASSERT_TRUE(Banner(notAPicture.url));
  EXPECT_FALSE(Banner(notAPicture.url)->IsFetched());
}

// The banner advert is asked for whenever a main menu opens and whenever the library comes or
// goes; the manager's banner is reused while there is one.
TEST_F(HouseAdsTest, TheMenuAsksForTheBannerWhenItOpensAndWhenTheLibraryComesOrGoes) {
  engine::platform::RecordingAds ads;
  VornAdsManager::SetSdk(&ads);
  // The manager's adverts write into `ads`: the scenes go first, whatever the outcome.
  const auto leave = qScopeGuard([this] {
    scenes.reset();
    loop.Step();
    VornAdsManager::SetSdk(nullptr);
  });
  LoadAndStep(QStringLiteral("Main Menu"));
  Step(2);
  ASSERT_TRUE(ads.lastBanner);
  ads.lastBanner->FireLoaded();
  const int created = int(ads.calls.filter(QStringLiteral("CreateBanner")).size());
  auto shows = [&] { return int(ads.calls.filter(QRegularExpression(QStringLiteral("^Banner .* Show$"))).size()); };
  int before = shows();

  LoadAndStep(QStringLiteral("Main Menu"));
  Step(2);
  EXPECT_EQ(shows(), before + 1);
  EXPECT_EQ(int(ads.calls.filter(QStringLiteral("CreateBanner")).size()), created);

  Advance(0.5);  // the last tab is clicked again
  before = shows();
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_1"))).Click());
  Advance(0.5);
  EXPECT_EQ(shows(), before + 1) << "the library went";
  ASSERT_TRUE(engine::ui::ButtonRef(Find(QStringLiteral("mainTab_0"))).Click());
  Advance(0.5);
  EXPECT_EQ(shows(), before + 2) << "the library came back";
  EXPECT_EQ(int(ads.calls.filter(QStringLiteral("CreateBanner")).size()), created);
}

// A first start's embedded server seeds its adverts while the app starts, after the app has
// asked for them: an answer without a banner is asked again until one comes, then no more.
class LateHouseAdsTest : public SceneTest {
 protected:
  static void SetUpTestSuite() {}
};

TEST_F(LateHouseAdsTest, AnAnswerWithoutBannersIsAskedAgainUntilTheyCome) {
  using engine::nettest::ScriptedHttpServer;
  ScriptedHttpServer backend;
  backend.Script("/", {200, "OK", {}, "up"});
  const QByteArray banners =
      R"([{"id":1,"name":"Top_Inner_Link","images":[{"id":7,"file":")" + backend.Url("/ads/7.png").toEncoded() +
      R"(","url":"inner://gallery"}]}])";
  backend.ScriptSequence("/api/ads/", {{200, "OK", {}, "[]"}, {200, "OK", {}, "[]"}, {200, "OK", {}, banners}});
  AppSettings settings;
  settings.baseUrl = backend.Url().toString(QUrl::StripTrailingSlash);
  AppSettings::Set(settings);
  ASSERT_TRUE(scenes->LoadScene(0));
  ASSERT_TRUE(StepUntil([&] { return VornInternalAdsManager::Instance() && VornInternalAdsManager::Instance()->currentAdsResponse; }));
  VornInternalAdsManager* ads = VornInternalAdsManager::Instance();
  EXPECT_FALSE(ads->HoldsBanners());
  ASSERT_TRUE(StepUntil([&] { return ads->HoldsBanners(); }));
  EXPECT_EQ(backend.Hits("/api/ads/"), 3);
  const std::vector<Ad>* inner = ads->GetAdsWithName(AdTypes::topInner);
  ASSERT_TRUE(inner);
  ASSERT_EQ(inner->size(), 1u);
  EXPECT_EQ(inner->front().url, QStringLiteral("inner://gallery"));
  Advance(3 * VornInternalAdsManager::EmptyAnswerRetrySeconds);
  EXPECT_EQ(backend.Hits("/api/ads/"), 3) << "banners held, nothing more to ask";
}

}  // namespace
}  // namespace app::testing
