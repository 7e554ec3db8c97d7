/*
 * Runs the analytics manager against a recording SDK on a manual frame loop. Waking the manager
 * starts the availability check, whose result takes effect on a later step; events logged before
 * that, or after a failed check, are dropped.
 */
#include <gtest/gtest.h>

#include "app/core/AnalyticsManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "tests/support/platform/RecordingAnalytics.h"

using namespace app;

namespace {

struct AnalyticsRun {
  engine::FrameLoop loop;
  engine::platform::RecordingAnalytics sdk;
  AnalyticsManager* manager = nullptr;
  explicit AnalyticsRun(engine::platform::DependencyStatus status) {
    sdk.status = status;
    AnalyticsManager::UseSdk(&sdk);
    manager = new AnalyticsManager;
    manager->Wake();
  }
  // The loop is stepped between Destroy and clearing the SDK, so the manager goes while its SDK is
  // still registered.
  ~AnalyticsRun() {
    manager->Destroy();
    loop.Step();
    AnalyticsManager::UseSdk(nullptr);
  }
};

}  // namespace

TEST(AnalyticsManagerTest, EventsFlowOnlyOnceTheServiceIsReady) {
  AnalyticsRun run(engine::platform::DependencyStatus::Available);
  AnalyticsManager::LogEvent(AnalyticsManager::ImageStartedEvent);  // before the check: dropped
  run.loop.Step();
  ASSERT_TRUE(AnalyticsManager::IsReady());
  engine::LogCapture log;
  AnalyticsManager::LogEvent(AnalyticsManager::ImageFinishedEvent);
  AnalyticsManager::LogEvent(AnalyticsManager::LoggedIn);
  // The event logged before the check is missing here: it is not kept back and sent later.
  EXPECT_EQ(run.sdk.events, (QStringList{QStringLiteral("image_finished"), QStringLiteral("loggedin")}));
  EXPECT_TRUE(log.Contains(QStringLiteral("image_finished")));
  EXPECT_EQ(run.sdk.checks, 1);
}

TEST(AnalyticsManagerTest, AFailedCheckDropsEveryEvent) {
  // Capturing starts before the manager exists, so messages from its start are caught too.
  engine::LogCapture log;
  AnalyticsRun run(engine::platform::DependencyStatus::UnavailableOther);
  run.loop.Step();
  EXPECT_FALSE(AnalyticsManager::IsReady());
  AnalyticsManager::LogEvent(AnalyticsManager::ImageSharedEvent);
  EXPECT_TRUE(run.sdk.events.isEmpty());
  EXPECT_TRUE(log.Contains(QStringLiteral("analytics")));
}
