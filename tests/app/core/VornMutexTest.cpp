#include <gtest/gtest.h>

#include "app/core/VornMutex.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

using namespace app;

TEST(VornMutexTest, SecondLockWithinTheCoolDownLocksOnceAndFreesOnSchedule) {
  engine::FrameLoop loop;
  auto* guard = new VornMutex;
  guard->Wake();
  guard->Lock();
  EXPECT_TRUE(guard->IsLockedQuiet());
  loop.Advance(0.1, 0.05);
  guard->Lock();  // must not restart the cool-down
  loop.Advance(0.1, 0.05);
  EXPECT_TRUE(guard->IsLockedQuiet());
  loop.Advance(0.1, 0.05);  // 0.3 s after the first lock
  EXPECT_FALSE(guard->IsLockedQuiet());
  guard->Destroy();
  loop.Step();
}

TEST(VornMutexTest, ReadingTheFlagReportsItOnTheConsole) {
  engine::FrameLoop loop;
  auto* guard = new VornMutex;
  guard->Wake();
  engine::LogCapture capture;
  EXPECT_FALSE(guard->IsLocked());
  guard->SetIsLocked(true);
  EXPECT_TRUE(guard->IsLocked());
  EXPECT_TRUE(capture.Contains(QStringLiteral("Mutex Is Locked : False")));
  EXPECT_TRUE(capture.Contains(QStringLiteral("Mutex Is Locked : True")));
  // Clearing by hand ends the cool-down too, so a later Lock times a fresh quarter second.
  guard->SetIsLocked(false);
  guard->Lock();
  loop.Advance(0.2, 0.05);
  EXPECT_TRUE(guard->IsLockedQuiet());
  guard->Destroy();
  loop.Step();
}
