/*
 * Checks routines, coroutines run on behalf of a component: when each kind of wait resumes, what
 * cancels it, and when the loop asks for a frame at all. Recorder serves as the owner and is woken
 * before it starts a routine. The small coroutines report through references to test locals, which
 * therefore have to outlive any resume. Most tests move time by hand with Step and Advance; the
 * last one runs on the real clock inside a Qt event loop.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"

using namespace engine;

namespace {

struct Recorder : Component {
  std::vector<std::string> events;
};

Routine Sequence(Recorder& r) {
  r.events.push_back("start");
  co_await NextFrame{};
  r.events.push_back("next frame");
  co_await EndOfFrame{};
  r.events.push_back("end of frame");
  co_await Seconds{1.0};
  r.events.push_back("one second");
}

// Counts live instances. A local of a coroutine lives in its frame, so a count of zero proves that
// the frame was freed, even when the body never ran to its end. The count is shared between tests,
// so a frame leaked by one would upset the next.
struct Tracked {
  static inline int alive = 0;
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
};

Routine LongWait(bool& resumed) {
  Tracked local;
  co_await Seconds{10};
  resumed = true;
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child begins");
  co_await NextFrame{};
  log.push_back("child ends");
}

// Takes the child by reference, so its handle stays with the caller. In Parent the child is a
// temporary inside the parent's own frame and cannot outlive it.
Routine AwaitHeld(Routine& held, std::vector<std::string>& log) {
  co_await held;
  log.push_back("parent resumes");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent begins");
  co_await Child(log);
  log.push_back("parent resumes");
}

// IsDone() is all co_await needs here; the object has no awaiter functions of its own.
struct FakeRequest {
  bool done = false;
  bool IsDone() const { return done; }
};

Routine AwaitRequest(FakeRequest& request, bool& finished) {
  co_await request;
  finished = true;
}

Routine WaitFrames(int count) {
  for (int i = 0; i < count; ++i) co_await NextFrame{};
}

Routine WaitEndOfFrame() {
  co_await EndOfFrame{};
}

Routine WaitSeconds(double seconds) {
  co_await Seconds{seconds};
}

// The condition is taken by value and moved on, so the waiting coroutine owns it and the caller's
// temporary may go.
Routine WaitUntil(std::function<bool()> condition) {
  co_await Until{std::move(condition)};
}

// Waits for `seconds` or, without them, for `condition`; then notes the frame's DeltaTime and
// ends `events`.
Routine ResumeAndQuit(std::optional<double> seconds, std::function<bool()> condition, double& deltaTime,
                      QEventLoop& events) {
  if (seconds)
    co_await Seconds{*seconds};
  else
    co_await Until{std::move(condition)};
  // Read straight after the resume, so it is the DeltaTime of the very frame that ended the wait.
  deltaTime = FrameLoop::Current()->GetClock().DeltaTime();
  events.quit();
}

}  // namespace

TEST(Routine, RunsToFirstWaitThenOnlyFromTheFrameLoop) {
  FrameLoop loop;
  Recorder r;
  r.Wake();
  (void)r.StartRoutine(Sequence(r));
  EXPECT_EQ(r.events, (std::vector<std::string>{"start"}));

  loop.Step(0.1);  // routines phase resumes "next frame", the same frame's end resumes "end of frame"
  EXPECT_EQ(r.events, (std::vector<std::string>{"start", "next frame", "end of frame"}));

  // The wait began at 0.1 and is due at 1.1. The time is now 1.0, so a second counted from the
  // start of the routine would already be over. The two steps below reach 1.2, which leaves room
  // for rounding in the sums of 0.1.
  loop.Advance(0.9);
  EXPECT_EQ(r.events.size(), 3u) << "the second must be counted from the end-of-frame resume";
  loop.Step(0.1);
  loop.Step(0.1);
  EXPECT_EQ(r.events.back(), "one second");
}

TEST(Routine, SecondsFollowTimeScaleAndRealtimeDoesNot) {
  FrameLoop loop;
  Recorder r;
  r.Wake();
  bool scaledDone = false, realDone = false;
  // The flag is a parameter, not a capture: captures live in the lambda object and not in the
  // coroutine frame, so they would dangle if the lambda went first.
  auto scaled = [](bool& flag) -> Routine {
    co_await Seconds{1};
    flag = true;
  };
  auto realtime = [](bool& flag) -> Routine {
    co_await RealtimeSeconds{1};
    flag = true;
  };
  (void)r.StartRoutine(scaled(scaledDone));
  (void)r.StartRoutine(realtime(realDone));
  loop.GetClock().SetTimeScale(0.5);
  // Twelve steps make 1.2 real seconds but only 0.6 scaled ones. Ten more bring the scaled time to
  // 1.1. The scale changed after both waits had begun, so the scaled wait has to follow the clock
  // as it goes.
  for (int i = 0; i < 12; ++i) loop.Step(0.1);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(scaledDone);
  for (int i = 0; i < 10; ++i) loop.Step(0.1);
  EXPECT_TRUE(scaledDone);
}

TEST(Routine, DestroyedOwnerNeverResumesAndFreesTheFrame) {
  FrameLoop loop;
  auto* r = new Recorder;
  r->Wake();
  bool resumed = false;
  (void)r->StartRoutine(LongWait(resumed));
  EXPECT_EQ(Tracked::alive, 1);
  loop.Step(1);
  r->Destroy();
  // Each step alone is longer than the ten-second wait, so a routine that was still alive would
  // resume here.
  loop.Step(20);
  loop.Step(20);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Routine, StopRoutineAndStopAllCancelWaits) {
  FrameLoop loop;
  Recorder r;
  r.Wake();
  bool a = false, b = false, c = false;
  const auto idA = r.StartRoutine(LongWait(a));
  (void)r.StartRoutine(LongWait(b));
  EXPECT_TRUE(r.IsRoutineRunning(idA));
  r.StopRoutine(idA);
  EXPECT_FALSE(r.IsRoutineRunning(idA));
  // Eleven seconds pass the ten-second wait: b finishes, while a, stopped before, stays silent.
  loop.Advance(11);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  (void)r.StartRoutine(LongWait(c));
  r.StopAllRoutines();
  loop.Advance(11);
  EXPECT_FALSE(c);
  // Covers both ways out: b ran to its end, a and c were cancelled while suspended.
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Routine, AwaitedChildRunsInlineAndParentFollowsItsEnd) {
  FrameLoop loop;
  Recorder r;
  r.Wake();
  std::vector<std::string> log;
  (void)r.StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
  // One frame ends the child and resumes the parent; the handover costs no frame of its own.
  loop.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
}

// A child held outside its parent (a member routine, say) outlives a parent whose owner is deleted
// outright: it must not reach back into the freed parent, and it stops with it.
TEST(Routine, AChildHeldElsewhereStopsWithItsDeletedParent) {
  FrameLoop loop;
  std::vector<std::string> log;
  Routine held = Child(log);
  auto owner = std::make_unique<Recorder>();
  owner->Wake();
  (void)owner->StartRoutine(AwaitHeld(held, log));
  owner.reset();
  EXPECT_TRUE(held.IsCancelled());
  // The child was waiting for the next frame, so if it still ran it would log its end in the first
  // of these steps.
  loop.Step();
  loop.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"child begins"}));
}

TEST(Routine, AHeldChildThatFinishedOutlivesItsParent) {
  FrameLoop loop;
  std::vector<std::string> log;
  Routine held = Child(log);
  {
    Recorder owner;
    owner.Wake();
    (void)owner.StartRoutine(AwaitHeld(held, log));
    loop.Step();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"child begins", "child ends", "parent resumes"}));
  // Deleting the owner afterwards must not turn a finished child into a cancelled one.
  EXPECT_TRUE(held.IsDone());
  EXPECT_FALSE(held.IsCancelled());
}

TEST(Routine, UntilAndDoneReportingObjects) {
  FrameLoop loop;
  Recorder r;
  r.Wake();
  FakeRequest request;
  bool finished = false;
  (void)r.StartRoutine(AwaitRequest(request, finished));
  int counter = 0;
  bool reached = false;
  auto until = [](int& n, bool& flag) -> Routine {
    co_await Until{[&n] { return n >= 3; }};
    flag = true;
  };
  (void)r.StartRoutine(until(counter, reached));
  loop.Step();
  EXPECT_FALSE(finished);
  request.done = true;
  loop.Step();
  EXPECT_TRUE(finished);
  counter = 3;
  EXPECT_FALSE(reached) << "a routine must not resume outside the frame loop";
  loop.Step();
  EXPECT_TRUE(reached);
}

TEST(Routine, ARoutineMayStopItsOwnOwnerSafely) {
  FrameLoop loop;
  auto* r = new Recorder;
  r->Wake();
  bool after = false;
  auto selfStop = [](Recorder* owner, bool& flag) -> Routine {
    co_await NextFrame{};
    // The owner is destroyed from inside its own routine, so the coroutine frame has to last until
    // the body suspends at the next wait, which is never resumed.
    owner->Destroy();
    co_await NextFrame{};
    flag = true;
  };
  (void)r->StartRoutine(selfStop(r, after));
  loop.Step();
  loop.Step();
  EXPECT_FALSE(after);
}

TEST(Routine, TheLoopWantsAFrameOnlyWhileSomethingWaitsOnOne) {
  FrameLoop loop;
  Recorder r;
  r.Wake();
  // Gets the owner's first frame out of the way, so that only the waits below can ask for one.
  loop.Step();
  EXPECT_FALSE(loop.NeedsFrame()) << "nothing waits";

  (void)r.StartRoutine(WaitFrames(2));
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step();
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step();
  EXPECT_FALSE(loop.NeedsFrame()) << "the routine is over";
  (void)r.StartRoutine(WaitEndOfFrame());
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step();
  EXPECT_FALSE(loop.NeedsFrame());

  // Waits on time and on conditions cost no frames: the loop wakes for them.
  bool flag = false;
  (void)r.StartRoutine(WaitSeconds(2));
  (void)r.StartRoutine(WaitUntil([&flag] { return flag; }));
  EXPECT_FALSE(loop.NeedsFrame());
  ASSERT_TRUE(loop.SecondsUntilDue());
  // Counted in real seconds: after 1.5 of the 2 seconds 0.5 remain, which take 1.0 at half speed.
  EXPECT_NEAR(*loop.SecondsUntilDue(), 2, 1e-9);
  loop.Advance(1.5, 0.5);
  EXPECT_NEAR(loop.SecondsUntilDue().value_or(-1), 0.5, 1e-9);
  loop.GetClock().SetTimeScale(0.5);
  EXPECT_NEAR(loop.SecondsUntilDue().value_or(-1), 1.0, 1e-9) << "half speed: twice the real time";
  loop.GetClock().SetTimeScale(1);
  // Ends the timed wait, 0.6 being more than the 0.5 left. The condition is still waiting, but it
  // has no due time to report.
  loop.Advance(0.6, 0.5);
  EXPECT_FALSE(loop.SecondsUntilDue()) << "resumed and over";

  {
    FrameLoop::KeepAwake awake;
    awake.Hold(&loop);
    loop.Step();
    EXPECT_TRUE(loop.NeedsFrame());
    awake.Release();
    EXPECT_FALSE(loop.NeedsFrame());
    // Held again and not released by hand, so that the end of the scope has to do it.
    awake.Hold(&loop);
  }
  loop.Step();
  EXPECT_FALSE(loop.NeedsFrame()) << "a destroyed hold lets go";

  loop.Defer([] {});
  EXPECT_TRUE(loop.NeedsFrame());
  loop.Step();
  EXPECT_FALSE(loop.NeedsFrame());
  r.SetEnabled(false);
  EXPECT_TRUE(loop.NeedsFrame()) << "OnDisable follows on a frame";
  loop.Step();
  EXPECT_FALSE(loop.NeedsFrame());
}

// A real loop at rest draws no frame and wakes by itself, without any event of its own, when a
// wait on time falls due or a condition comes true, whether the GUI thread was told (a timer) or
// not (another thread).
TEST(Routine, ARestingRealLoopWakesOnlyForDueWaitsAndConditions) {
  FrameLoop loop(Clock::Mode::Real);
  int frames = 0;
  bool pending = false;
  // The window's part: one frame per request, never inline.
  QObject::connect(&loop, &FrameLoop::frameRequested, &loop, [&] {
    // Requests made while a frame is queued fold into that one. The flag is cleared before Tick(),
    // so a request made during the frame queues the next; cleared afterwards, that request would
    // be lost.
    if (std::exchange(pending, true)) return;
    QTimer::singleShot(0, &loop, [&] {
      pending = false;
      ++frames;
      loop.Tick();
    });
  });
  QEventLoop events;
  auto runFor = [&](int ms) {
    QTimer::singleShot(ms, &events, &QEventLoop::quit);
    events.exec();
  };
  Recorder r;
  r.Wake();
  runFor(200);
  ASSERT_TRUE(loop.GetClock().IsResting());
  const int settled = frames;
  runFor(300);
  EXPECT_EQ(frames, settled) << "an idle loop draws nothing";

  bool byEvent = false;
  std::atomic<bool> byThread{false};
  std::thread worker;
  // A case sets either seconds or a condition. The cause is run only after the routine has
  // started, so the condition is still false when the wait begins.
  const struct {
    const char* name;
    std::optional<double> seconds;
    std::function<bool()> condition;
    std::function<void()> cause;
  } cases[] = {
      {"half a second", 0.5, {}, [] {}},
      {"a condition a timer sets", {}, [&] { return byEvent; },
       [&] { QTimer::singleShot(300, &loop, [&] { byEvent = true; }); }},
      {"a condition another thread sets", {}, [&] { return byThread.load(); },
       [&] {
         worker = std::thread([&] {
           std::this_thread::sleep_for(std::chrono::milliseconds(300));
           byThread = true;
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(loop.GetClock().IsResting());
    const int before = frames;
    const double timeBefore = loop.GetClock().TimeNow();
    // No frame has a negative DeltaTime, so -1 still standing after the event loop means that the
    // routine never resumed.
    double deltaTime = -1;
    QElapsedTimer waited;
    waited.start();
    (void)r.StartRoutine(ResumeAndQuit(c.seconds, c.condition, deltaTime, events));
    c.cause();
    QTimer::singleShot(5000, &events, &QEventLoop::quit);  // a loop that never wakes fails here
    events.exec();
    const qint64 ms = waited.elapsed();
    // Joined before the assertions: a failed ASSERT leaves the function, and destroying a joinable
    // std::thread terminates the program.
    if (worker.joinable()) worker.join();
    ASSERT_GE(deltaTime, 0) << "never resumed";
    // Both conditions come true after 300 ms, hence 0.3 where no seconds are given.
    const double expected = c.seconds.value_or(0.3);
    EXPECT_GE(ms, qint64(expected * 1000) - 5);
    EXPECT_LT(ms, qint64(expected * 1000) + 1500);
    EXPECT_GE(loop.GetClock().Time() - timeBefore, expected - 0.01) << "the rest counts on the frame clock";
    // The shortest rest is 0.3 seconds, so a DeltaTime that included it would exceed this limit.
    EXPECT_LT(deltaTime, 0.2) << "but in no frame's DeltaTime";
    // Polling by frames for 300 ms would take far more than two.
    EXPECT_LE(frames - before, 2);
    // Lets the loop come to rest again, which the next case asserts first.
    runFor(50);
  }
}
