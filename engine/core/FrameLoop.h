#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Steps the app once per frame, in a fixed order: deliver Qt events (when asked), resume routines
// whose wait is over, update every active component, advance tickers (tweens), resume end-of-frame
// routines, then run deferred destroys and deferred actions (scene loads). One loop is current at a
// time; the app drives it from the window's frame signal, tests from Step(dt) on a manual clock.
class FrameLoop : public QObject {
  Q_OBJECT

 public:
  enum class Events { Deliver, AlreadyDelivered };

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

 private:
  enum class Phase { Idle, Routines, Update, Tickers, EndOfFrame, Deferred };

  void RunFrame(Events events);
  void ResumeRoutines(bool endOfFrame);
  void UpdateComponents();
  void RunTickers();
  void RunDeferred();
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
};

}  // namespace engine
