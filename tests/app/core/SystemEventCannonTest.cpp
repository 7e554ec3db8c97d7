/*
 * Exercises an event dispatcher whose subscriber list is static, so subscriptions made in one test
 * outlive it unless removed. Tests subscribe through Add, fire an event and then compare what the
 * handlers put in seen, or check the subscriber count. Two tests subscribe directly and have to
 * clean up after themselves. The exact counts hold just when each test starts from an empty list.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <atomic>
#include <thread>
#include <vector>

#include "app/core/SystemEventCannon.h"

using namespace app;

namespace {

struct Recorded {
  SystemEvents kind;
  QVariant argument;
  int who;
};

class SystemEventCannonTest : public ::testing::Test {
 protected:
  // Some ids may be gone already, removed by the test or dropped with their owner, so this relies
  // on removal of an unknown id being harmless.
  void TearDown() override {
    for (auto id : ids) SystemEventCannon::RemoveFromDelegate(id);
  }
  // The handler captures this, so its subscription must end before the fixture does; recording the
  // id lets TearDown see to that. A null owner ties the subscription to no object.
  SystemEventCannon::SubscriptionId Add(QObject* owner, int who) {
    auto id = SystemEventCannon::AddToDelegate(owner, [this, who](SystemEvents kind, const QVariant& argument) {
      seen.push_back({kind, argument, who});
    });
    ids.push_back(id);
    return id;
  }
  std::vector<SystemEventCannon::SubscriptionId> ids;
  std::vector<Recorded> seen;
};

}  // namespace

TEST_F(SystemEventCannonTest, FiringWithNoSubscriberDoesNothing) {
  ASSERT_EQ(SystemEventCannon::SubscriberCount(), 0);
  SystemEventCannon::FireEvent(SystemEvents::signedIn);
  SystemEventCannon::RemoveFromDelegate(SystemEventCannon::SubscriptionId(987654));
  EXPECT_EQ(SystemEventCannon::SubscriberCount(), 0);
}

TEST_F(SystemEventCannonTest, HandlersRunInSubscriptionOrderWithTheArgument) {
  Add(nullptr, 1);
  const auto second = Add(nullptr, 2);
  Add(nullptr, 3);
  SystemEventCannon::FireEvent(SystemEvents::userFollowersListRefreshed, QStringLiteral("42"));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].who, 1);
  EXPECT_EQ(seen[1].who, 2);
  EXPECT_EQ(seen[2].who, 3);
  EXPECT_EQ(seen[0].kind, SystemEvents::userFollowersListRefreshed);
  EXPECT_EQ(seen[2].argument.toString(), QStringLiteral("42"));

  seen.clear();
  SystemEventCannon::RemoveFromDelegate(second);
  SystemEventCannon::RemoveFromDelegate(SystemEventCannon::SubscriptionId(987654));  // never subscribed
  SystemEventCannon::FireEvent(SystemEvents::signedout);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].who, 1);
  EXPECT_EQ(seen[1].who, 3);
  // An event fired without an argument reaches the handlers as an invalid QVariant.
  EXPECT_FALSE(seen[0].argument.isValid());
}

TEST_F(SystemEventCannonTest, DestroyedSubscriberIsReleased) {
  auto* screen = new QObject;
  Add(screen, 1);
  Add(nullptr, 2);
  EXPECT_EQ(SystemEventCannon::SubscriberCount(), 2);
  // Deleting the owner alone must end its subscription: the count falls from 2 to 1 with no call
  // to RemoveFromDelegate.
  delete screen;
  EXPECT_EQ(SystemEventCannon::SubscriberCount(), 1);
  SystemEventCannon::FireEvent(SystemEvents::wallClosed);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].who, 2);
}

TEST_F(SystemEventCannonTest, HandlerMayUnsubscribeItselfWhileFiring) {
  // Declared ahead and captured by reference, because the id is known only after AddToDelegate has
  // taken the handler.
  SystemEventCannon::SubscriptionId self = 0;
  int calls = 0;
  self = SystemEventCannon::AddToDelegate(nullptr, [&](SystemEvents, const QVariant&) {
    ++calls;
    SystemEventCannon::RemoveFromDelegate(self);
  });
  Add(nullptr, 2);
  SystemEventCannon::FireEvent(SystemEvents::signedIn);
  SystemEventCannon::FireEvent(SystemEvents::signedIn);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen.size(), 2u);  // the other handler saw both
}

// Many threads subscribing and unsubscribing at once must neither lose a subscription nor keep
// one that was removed.
TEST_F(SystemEventCannonTest, SubscribeAndUnsubscribeFromManyThreadsAtOnce) {
  constexpr int Threads = 4;
  constexpr int Rounds = 500;
  std::atomic<int> calls{0};
  // Sized before the threads start, and each worker appends only to its own inner list, so no lock
  // is needed here.
  std::vector<std::vector<SystemEventCannon::SubscriptionId>> kept(Threads);
  std::vector<std::thread> workers;
  std::atomic<bool> go{false};
  for (int t = 0; t < Threads; ++t) {
    workers.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < Rounds; ++i) {
        auto id = SystemEventCannon::AddToDelegate(nullptr, [&](SystemEvents, const QVariant&) { ++calls; });
        // Even rounds are undone and odd ones kept: 250 per thread, 1000 over the four threads.
        if (i % 2 == 0)
          SystemEventCannon::RemoveFromDelegate(id);
        else
          kept[t].push_back(id);
      }
    });
  }
  go = true;
  // Firing meanwhile reads whole snapshots only.
  for (int i = 0; i < 200; ++i) SystemEventCannon::FireEvent(SystemEvents::userSettingsChanged);
  for (auto& worker : workers) worker.join();

  EXPECT_EQ(SystemEventCannon::SubscriberCount(), Threads * Rounds / 2);
  // The firings during the race have added an unpredictable number of calls. With the workers
  // joined, one more event must add exactly 1000.
  calls = 0;
  SystemEventCannon::FireEvent(SystemEvents::userSettingsChanged);
  EXPECT_EQ(calls.load(), Threads * Rounds / 2);
  // These ids never went through Add, so TearDown does not know them, and their handlers refer to
  // the local counter.
  for (auto& list : kept)
    for (auto id : list) SystemEventCannon::RemoveFromDelegate(id);
  EXPECT_EQ(SystemEventCannon::SubscriberCount(), 0);
}
