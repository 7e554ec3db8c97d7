#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Steps the app once per frame, in a fixed order: deliver Qt events (when asked), resume routines
// whose wait is over, update every active component, advance tickers (tweens), resume end-of-frame
// routines, then run deferred destroys and deferred actions (scene loads). One loop is current at a
// time; the app drives it from the window's frame signal, tests from Step(dt) on a manual clock.
//
// Frames happen only while something changes. After each frame the loop either asks for the next
// one (frameRequested) or rests: it wants a frame while a routine waits on a frame, a ticker (a
// tween) runs, a KeepAwake is held, or deferred work or new components wait. At rest on a real
// clock it wakes itself when the earliest wait on time falls due, and when a waited-on condition
// (Until, a web request) has come true: those are checked whenever the GUI thread has handled
// events, and at a low rate for conditions that other threads change without telling it.
class FrameLoop : public QObject {
  Q_OBJECT

 public:
  enum class Events { Deliver, AlreadyDelivered };

  // Keeps the loop producing frames while held, for work that must run every frame for a while (a
  // drag, a spinner turning, a video being prepared). Hold it as a member; it lets go when destroyed.
  class KeepAwake {
   public:
    KeepAwake() = default;
    ~KeepAwake() { Release(); }
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

    void Hold(FrameLoop* loop);
    void Release();
    bool IsHeld() const { return !loop.isNull(); }

   private:
    QPointer<FrameLoop> loop;
  };

  // How often, at rest, waited-on conditions are checked when no GUI-thread event came.
  static constexpr int ConditionPollMs = 100;

  explicit FrameLoop(Clock::Mode mode = Clock::Mode::Manual, QObject* parent = nullptr);
  ~FrameLoop() override;

  static FrameLoop* Current();

  Clock& GetClock() { return clock; }
  const Clock& GetClock() const { return clock; }

  // One frame of `dt` seconds on a manual clock (tests). Delivers pending Qt events first.
  void Step(double dt = 1.0 / 60.0);
  // Several frames of `dt` until `seconds` of clock time have passed.
  void Advance(double seconds, double dt = 1.0 / 60.0);
  // One frame on a real clock (the app's window frame signal), events already delivered by Qt.
  void Tick();

  // A per-frame callback for the ticker phase; it ends when `owner` is destroyed or it returns false.
  void AddTicker(QObject* owner, std::function<bool(double dt, double unscaledDt)> ticker);
  // Runs `action` in the deferred phase at the end of the current frame.
  void Defer(std::function<void()> action);

  // Something the loop must see has changed (input, a new component, a state a component reads in
  // Update): one more frame, at the next refresh.
  void RequestFrame();
  // Whether the frame after the current one is needed now (false: the loop may rest).
  bool NeedsFrame() const;
  // Real seconds from now until the earliest wait on time falls due; none when nothing waits on time.
  std::optional<double> SecondsUntilDue() const;

  bool InEndOfFramePhase() const { return phase == Phase::EndOfFrame; }
  // CPU time spent inside the last frame, in milliseconds (for frame-cost measurements).
  double LastFrameMs() const { return lastFrameMs; }

  // Bookkeeping used by Component and Routine.
  void AddComponent(Component* component);
  void RemoveComponent(Component* component);
  void DeferDestroy(Component* component);
  void Register(RoutinePromise* promise);
  void Unregister(RoutinePromise* promise);
  void Bury(Routine routine);
  // Runs OnDisable/OnDestroy for every live component under `root` (a scene being unloaded).
  void DestroyComponentsUnder(QObject* root);
  int ComponentCount() const;

 signals:
  void frameFinished();
  // The loop wants a frame: the driver shows one at the next refresh (never back to back).
  void frameRequested();

 private:
  enum class Phase { Idle, Routines, Update, Tickers, EndOfFrame, Deferred };

  void RunFrame(Events events);
  void ResumeRoutines(bool endOfFrame);
  void UpdateComponents();
  void RunTickers();
  void RunDeferred();
  void Rest();
  void ScheduleWake();
  // At rest: resume the loop when a waited-on condition has come true.
  void CheckConditions();
  bool AnyConditionWaits() const;
  // Removals leave holes so that no list moves under a running phase; these close them, and
  // removals outside a phase call them only once half a list is holes, so that a scene unload
  // removing thousands stays linear.
  void CompactComponents();
  void CompactWaiting();

  struct Ticker {
    QPointer<QObject> owner;
    bool hasOwner;
    std::function<bool(double, double)> tick;
  };

  Clock clock;
  Phase phase = Phase::Idle;
  std::vector<Component*> components;
  size_t componentHoles = 0;
  std::vector<RoutinePromise*> waiting;
  size_t waitingHoles = 0;
  std::vector<Ticker> tickers;
  std::vector<QPointer<Component>> destroyQueue;
  std::vector<std::function<void()>> deferred;
  std::vector<Routine> graveyard;
  FrameLoop* previous = nullptr;
  double lastFrameMs = 0;
  bool requested = false;
  int awakeHolds = 0;
  QTimer dueTimer;
  QTimer conditionPoll;
};

}  // namespace engine
