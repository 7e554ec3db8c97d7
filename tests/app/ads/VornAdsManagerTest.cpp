/*
 * Drives the adverts manager through a recording SDK that writes down its calls as text, so the
 * tests compare call strings and counts instead of looking at adverts. The fixture installs the
 * SDK, wakes the manager and steps the loop once; after that a test moves time with the frame loop
 * and fires the adverts' load, close and failure events by hand. The last test leaves the fixture
 * aside and uses the simulated SDK with failing loads.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/ads/VornAdsManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "tests/support/platform/RecordingAds.h"
#include "engine/platform/SimulatedAds.h"

using namespace app;
using engine::platform::RecordingAds;

namespace {

class VornAdsManagerTest : public ::testing::Test {
 protected:
  // The SDK and the ids have to be in place before Wake and the first step, because start-up
  // already initialises the SDK and creates both adverts with them.
  void SetUp() override {
    VornAdsManager::SetSdk(&ads);
    manager = new VornAdsManager;
    manager->appID.android = QStringLiteral("app-1");
    manager->bannerID.android = QStringLiteral("b");
    manager->interstitialID.android = QStringLiteral("i");
    manager->testDeviceId = QStringLiteral("dev");
    manager->Wake();
    loop.Step();  // Start
  }
  // The step after Destroy lets the manager finish while the SDK is still installed; the pointer
  // is cleared last, before the recorder itself goes out of scope.
  void TearDown() override {
    manager->Destroy();
    loop.Step();
    VornAdsManager::SetSdk(nullptr);
  }

  // Matches whole entries, so the text must be the full call: "Banner b" alone would count
  // nothing.
  int Count(const QString& call) const { return int(ads.calls.count(call)); }

  engine::FrameLoop loop;
  RecordingAds ads;
  VornAdsManager* manager = nullptr;
};

}  // namespace

TEST_F(VornAdsManagerTest, StartInitialisesOnceAndPreloadsBothFormats) {
  const QStringList expected{"PauseOnBackground on", "Initialize app-1", "CreateBanner b", "Banner b Load dev",
                             "CreateInterstitial i", "Interstitial i Load dev"};
  EXPECT_EQ(ads.calls, expected);
  ads.lastBanner->FireLoaded();
  EXPECT_EQ(ads.calls.last(), QStringLiteral("Banner b Show"));
}

// The calls are due at 2, 9, 16 and 23 seconds. The advances stop at 1.9, 2.1, 8.9, 9.2 and 23.2,
// just beside those marks, so that rounding in the frame steps cannot change a count.
TEST_F(VornAdsManagerTest, TheBannerIsPutBackAtTheBottomAfterTwoSecondsThenEverySeven) {
  loop.Advance(1.9, 0.1);
  EXPECT_EQ(Count("Banner b Bottom"), 0);
  loop.Advance(0.2, 0.1);
  EXPECT_EQ(Count("Banner b Bottom"), 1);
  loop.Advance(6.8, 0.01);
  EXPECT_EQ(Count("Banner b Bottom"), 1);
  loop.Advance(0.3, 0.01);
  EXPECT_EQ(Count("Banner b Bottom"), 2);
  loop.Advance(14.0, 0.01);
  EXPECT_EQ(Count("Banner b Bottom"), 4);
}

TEST_F(VornAdsManagerTest, ShowBannerReusesTheBannerUntilItIsHidden) {
  manager->ShowBanner();
  manager->ShowBanner();
  EXPECT_EQ(Count("CreateBanner b"), 1) << "a second main menu shows the existing banner";
  EXPECT_EQ(Count("Banner b Show"), 2);

  manager->HideBanner();
  EXPECT_EQ(ads.calls.last(), QStringLiteral("Banner b Hide"));
  // The recorder's lastBanner moves on to the next banner, so the old one is held here; a QPointer
  // turns null when its object is deleted, which is what is checked below.
  const QPointer<RecordingAds::RecordingAd> hidden = ads.lastBanner;
  ASSERT_TRUE(hidden);
  manager->ShowBanner();
  EXPECT_TRUE(ads.calls.contains("Banner b Destroy"));
  EXPECT_FALSE(hidden) << "the hidden banner is deleted";
  EXPECT_EQ(Count("CreateBanner b"), 2);
  ASSERT_TRUE(ads.lastBanner) << "a new banner is kept";
  const int shows = Count("Banner b Show");
  ads.lastBanner->FireLoaded();
  EXPECT_EQ(Count("Banner b Show"), shows) << "hidden for the rest of the run";
  EXPECT_TRUE(manager->hideBanner);
}

TEST_F(VornAdsManagerTest, RepeatedInterstitialRequestsAttachTheHandlersOnce) {
  // Three Done flows before any advert loaded: each only starts a preload, on the one object.
  for (int i = 0; i < 3; ++i) manager->ShowInterstitial();
  EXPECT_EQ(Count("CreateInterstitial i"), 1);
  // One load from start-up plus one for each of the three requests.
  EXPECT_EQ(Count("Interstitial i Load dev"), 4);

  ads.lastInterstitial->FireLoaded();
  manager->ShowInterstitial();
  EXPECT_EQ(ads.calls.last(), QStringLiteral("Interstitial i Show"));
  // Counted just before the close, so the difference shows how many handlers ran: a handler
  // attached again by each request would add more than one load.
  const int loads = Count("Interstitial i Load dev");
  ads.lastInterstitial->FireClosed();
  EXPECT_EQ(Count("Interstitial i Load dev"), loads + 1) << "one close, one new preload";

  // A failed load is only logged; nothing retries until the next ask.
  engine::LogCapture log;
  ads.lastInterstitial->FireFailed(QStringLiteral("no fill"));
  EXPECT_EQ(Count("Interstitial i Load dev"), loads + 1);
  EXPECT_TRUE(log.Contains(QStringLiteral("no fill")));
}

// The desktop stand-in with every load failing, as without a network: start-up completes, no
// advert ever shows, and asking for one is harmless.
TEST(VornAdsManagerOfflineTest, StartUpCompletesWhenNoAdvertLoads) {
  engine::FrameLoop loop;
  engine::platform::SimulatedAds offline;
  offline.failEveryLoad = true;
  // Shorter than the 0.5 seconds advanced after each request, so the failures have arrived by the
  // time the state is read.
  offline.latencySeconds = 0.1;
  VornAdsManager::SetSdk(&offline);
  engine::LogCapture log;
  auto* manager = new VornAdsManager;
  manager->Wake();
  loop.Advance(0.5, 0.05);
  EXPECT_TRUE(offline.IsInitialized());
  ASSERT_TRUE(manager->BannerView());
  EXPECT_FALSE(manager->BannerView()->IsLoaded());
  manager->ShowInterstitial();
  loop.Advance(0.5, 0.05);
  EXPECT_FALSE(manager->Interstitial()->IsLoaded());
  EXPECT_TRUE(log.Contains(QStringLiteral("interstitial failed to load")));
  manager->Destroy();
  loop.Step();
  VornAdsManager::SetSdk(nullptr);
}
