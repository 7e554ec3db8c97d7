/*
 * Runs a frame as a fixed sequence: waiting routines, component steps, tickers, end-of-frame
 * routines, then deferred actions and destruction. Step and Advance move the clock by given
 * amounts and pump events themselves, while Tick measures time and expects events to be delivered
 * already. After a frame the loop either asks for another through frameRequested or rests, until a
 * due timer, a condition that came true or another request ends the rest. Components and waiting
 * routines are walked by index, so removal leaves a null hole, and the lists are compacted only
 * when no walk is under way.
 */
#include "engine/core/FrameLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"

namespace engine {
namespace {
FrameLoop* current = nullptr;
}

FrameLoop::FrameLoop(Clock::Mode mode, QObject* parent) : QObject(parent), clock(mode), previous(current) {
  current = this;
  // A manual loop gets no timers or dispatcher hook; its frames come from the caller.
  if (mode != Clock::Mode::Real) return;
  dueTimer.setSingleShot(true);
  dueTimer.setTimerType(Qt::PreciseTimer);
  connect(&dueTimer, &QTimer::timeout, this, &FrameLoop::RequestFrame);
  conditionPoll.setInterval(ConditionPollMs);
  connect(&conditionPoll, &QTimer::timeout, this, &FrameLoop::CheckConditions);
  // Web replies, decoded images and signals from workers all arrive as GUI-thread events: once
  // they are handled is the moment a waited-on condition may have come true.
  if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &FrameLoop::CheckConditions);
}

FrameLoop::~FrameLoop() {
  graveyard.clear();
  for (RoutinePromise* p : waiting)
    if (p) p->registered = false;
  // Components may outlive the loop. With a null pointer their destructor skips RemoveComponent,
  // and StartRoutine returns 0.
  for (Component* c : components)
    if (c) c->loop = nullptr;
  if (current == this) current = previous;
}

FrameLoop* FrameLoop::Current() {
  return current;
}

void FrameLoop::Step(double dt) {
  clock.Advance(dt);
  RunFrame(Events::Deliver);
}

void FrameLoop::Advance(double seconds, double dt) {
  // The tolerance absorbs rounding: from time 0, ten steps of 0.1 add up to just under 1.0, and
  // without it Advance(1.0, 0.1) would run an eleventh. At least one step runs even for 0 seconds.
  // Both dt and the time scale must be above zero for Time to reach a later end.
  const double end = clock.Time() + seconds - 1e-9;
  do Step(dt);
  while (clock.Time() < end);
}

void FrameLoop::Tick() {
  clock.Tick();
  RunFrame(Events::AlreadyDelivered);
}

void FrameLoop::RunFrame(Events events) {
  QElapsedTimer cost;
  cost.start();
  // Cleared before any work, so a request made during the phases survives until NeedsFrame looks
  // at it.
  requested = false;
  if (events == Events::Deliver) {
    // processEvents does not handle DeferredDelete events, so objects given to deleteLater need
    // this separate call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  phase = Phase::Routines;
  ResumeRoutines(false);
  phase = Phase::Update;
  UpdateComponents();
  phase = Phase::Tickers;
  RunTickers();
  phase = Phase::EndOfFrame;
  ResumeRoutines(true);
  phase = Phase::Deferred;
  RunDeferred();
  phase = Phase::Idle;
  lastFrameMs = double(cost.nsecsElapsed()) / 1e6;
  emit frameFinished();
  if (NeedsFrame())
    emit frameRequested();
  else
    Rest();
}

void FrameLoop::RequestFrame() {
  // Inside a frame the flag is enough, as RunFrame checks it at the end. Between frames the first
  // request ends the rest and emits the signal; further ones are dropped until a frame has
  // started.
  if (phase != Phase::Idle) {
    requested = true;
    return;
  }
  if (requested) return;
  requested = true;
  clock.Wake();
  emit frameRequested();
}

bool FrameLoop::NeedsFrame() const {
  if (requested || awakeHolds > 0 || !tickers.empty() || !deferred.empty() || !destroyQueue.empty() ||
      !graveyard.empty())
    return true;
  // Waits on time or on a predicate do not keep frames coming; ScheduleWake covers them with its
  // timers.
  return std::any_of(waiting.begin(), waiting.end(), [](const RoutinePromise* p) {
    return p && (p->wait == RoutinePromise::Wait::NextFrame || p->wait == RoutinePromise::Wait::EndOfFrame);
  });
}

std::optional<double> FrameLoop::SecondsUntilDue() const {
  std::optional<double> due;
  for (const RoutinePromise* p : waiting) {
    if (!p || p->IsCancelled()) continue;
    double seconds = 0;
    if (p->wait == RoutinePromise::Wait::Realtime)
      seconds = p->wakeTime - clock.UnscaledTime();
    else if (p->wait == RoutinePromise::Wait::Time && clock.TimeScale() > 0)
      seconds = (p->wakeTime - clock.Time()) / clock.TimeScale();
    else
      continue;
    if (!due || seconds < *due) due = seconds;
  }
  if (due) due = std::max(0.0, *due - clock.SecondsSinceTick());
  return due;
}

void FrameLoop::Rest() {
  clock.Rest();
  ScheduleWake();
}

void FrameLoop::ScheduleWake() {
  if (clock.GetMode() != Clock::Mode::Real) return;
  // Rounded up so that the timer does not fire early: 16.2 ms becomes 17. The limit keeps a very
  // long wait within int.
  if (const std::optional<double> due = SecondsUntilDue())
    dueTimer.start(int(std::min(std::ceil(*due * 1000.0), double(std::numeric_limits<int>::max()))));
  else
    dueTimer.stop();
  if (!AnyConditionWaits())
    conditionPoll.stop();
  else if (!conditionPoll.isActive())
    conditionPoll.start();
}

bool FrameLoop::AnyConditionWaits() const {
  return std::any_of(waiting.begin(), waiting.end(), [](const RoutinePromise* p) {
    return p && p->wait == RoutinePromise::Wait::Predicate && !p->IsCancelled();
  });
}

void FrameLoop::CheckConditions() {
  // The dispatcher signal comes each time the event loop is about to sleep, so this returns early
  // unless the loop is really at rest. A true predicate only requests a frame; resuming is left to
  // ResumeRoutines.
  if (phase != Phase::Idle || requested || !clock.IsResting()) return;
  for (size_t i = 0; i < waiting.size(); ++i) {
    const RoutinePromise* p = waiting[i];
    if (!p || p->wait != RoutinePromise::Wait::Predicate || p->IsCancelled() || !p->predicate) continue;
    if (p->predicate()) {
      RequestFrame();
      return;
    }
  }
}

void FrameLoop::ResumeRoutines(bool endOfFrame) {
  // The count is fixed up front: a routine that waits again while being resumed is appended past
  // it, so it cannot run twice in one pass.
  const size_t count = waiting.size();
  for (size_t i = 0; i < count; ++i) {
    RoutinePromise* p = waiting[i];
    if (!p) continue;
    if (p->IsCancelled()) {
      Unregister(p);
      continue;
    }
    if (!p->ShouldResume(*this, endOfFrame)) continue;
    // Must come before resume, since the routine may register a new wait, or finish, before
    // control returns here.
    Unregister(p);
    p->wait = RoutinePromise::Wait::None;
    std::coroutine_handle<RoutinePromise>::from_promise(*p).resume();
  }
  CompactWaiting();
}

void FrameLoop::UpdateComponents() {
  // A component added during this walk lies past the count and gets its first step on the next
  // frame.
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = components[i]) c->StepFrame();
  CompactComponents();
}

void FrameLoop::CompactComponents() {
  std::erase(components, nullptr);
  // Erasing shifts entries: with A, a hole and C, C moves from slot 2 to 1, and RemoveComponent
  // relies on that number.
  for (size_t i = 0; i < components.size(); ++i) components[i]->loopSlot = i;
  componentHoles = 0;
}

void FrameLoop::CompactWaiting() {
  std::erase(waiting, nullptr);
  for (size_t i = 0; i < waiting.size(); ++i) waiting[i]->slot = i;
  waitingHoles = 0;
}

void FrameLoop::RunTickers() {
  const double dt = clock.DeltaTime();
  const double unscaled = clock.UnscaledDeltaTime();
  const size_t count = tickers.size();
  for (size_t i = 0; i < count; ++i) {
    Ticker& t = tickers[i];
    if (!t.tick) continue;
    // hasOwner tells a ticker whose owner has died from one that was added without an owner and
    // goes on running.
    if (t.hasOwner && !t.owner) {
      t.tick = nullptr;
      continue;
    }
    auto tick = t.tick;  // a ticker may add tickers and move the vector
    // Indexed afresh, because `t` may refer to storage the vector has since left.
    if (!tick(dt, unscaled)) tickers[i].tick = nullptr;
  }
  std::erase_if(tickers, [](const Ticker& t) { return !t.tick; });
}

void FrameLoop::RunDeferred() {
  // Destroying may queue more destroys (OnDestroy of a parent destroying children): drain until quiet.
  while (!destroyQueue.empty() || !deferred.empty() || !graveyard.empty()) {
    // Each queue is emptied into a local first, so callbacks can add to the member without
    // disturbing the loop; additions are handled on the next pass.
    auto destroys = std::move(destroyQueue);
    destroyQueue.clear();
    for (const QPointer<Component>& c : destroys) {
      if (!c) continue;
      DestroyComponentsUnder(c.data());
      delete c.data();
    }
    auto actions = std::move(deferred);
    deferred.clear();
    for (auto& action : actions) action();
    // The buried routines are destroyed when this local goes out of scope, after the destroys and
    // actions of the same pass.
    auto buried = std::move(graveyard);
    graveyard.clear();
  }
}

void FrameLoop::AddTicker(QObject* owner, std::function<bool(double, double)> ticker) {
  tickers.push_back(Ticker{owner, owner != nullptr, std::move(ticker)});
  RequestFrame();
}

void FrameLoop::Defer(std::function<void()> action) {
  deferred.push_back(std::move(action));
  RequestFrame();
}

void FrameLoop::AddComponent(Component* component) {
  component->loopSlot = components.size();
  components.push_back(component);
  RequestFrame();  // it wakes and starts on a frame
}

void FrameLoop::RemoveComponent(Component* component) {
  const size_t slot = component->loopSlot;
  if (slot < components.size() && components[slot] == component) {
    // Blanked rather than erased, so that UpdateComponents keeps its place and the other slots
    // stay valid.
    components[slot] = nullptr;
  } else {
    auto it = std::find(components.begin(), components.end(), component);
    if (it == components.end()) return;
    *it = nullptr;
  }
  ++componentHoles;
  // Compacting only when over half the list is holes keeps removal cheap: with 10 entries, the
  // sixth hole triggers it.
  if (phase == Phase::Idle && 2 * componentHoles > components.size()) CompactComponents();
}

void FrameLoop::DeferDestroy(Component* component) {
  destroyQueue.emplace_back(component);
  RequestFrame();
}

void FrameLoop::Register(RoutinePromise* promise) {
  if (promise->registered) return;
  promise->registered = true;
  promise->slot = waiting.size();
  waiting.push_back(promise);
  // A wait on time or a predicate registered during a frame needs nothing here, as the frame ends
  // in either another frame or Rest, which sets the timers.
  if (promise->wait == RoutinePromise::Wait::NextFrame || promise->wait == RoutinePromise::Wait::EndOfFrame)
    RequestFrame();
  else if (phase == Phase::Idle && clock.IsResting())
    ScheduleWake();  // started by an event while the loop rests
}

void FrameLoop::Unregister(RoutinePromise* promise) {
  if (!promise->registered) return;
  promise->registered = false;
  if (promise->slot < waiting.size() && waiting[promise->slot] == promise) {
    waiting[promise->slot] = nullptr;
  } else {
    auto it = std::find(waiting.begin(), waiting.end(), promise);
    if (it == waiting.end()) return;
    *it = nullptr;
  }
  ++waitingHoles;
  // ResumeRoutines walks the list in these two phases and compacts it itself afterwards.
  if (phase != Phase::Routines && phase != Phase::EndOfFrame && 2 * waitingHoles > waiting.size())
    CompactWaiting();
}

void FrameLoop::Bury(Routine routine) {
  graveyard.push_back(std::move(routine));
  RequestFrame();
}

void FrameLoop::DestroyComponentsUnder(QObject* root) {
  if (!root) return;
  // Only the subtree can hold them: gathering it costs its size, not the number of live
  // components, which matters when hundreds are destroyed in one frame. They are then called
  // in the order they were added, as a walk over the whole list would.
  QList<Component*> found = root->findChildren<Component*>();
  if (auto* self = qobject_cast<Component*>(root)) found.append(self);
  std::vector<Component*> mine;
  mine.reserve(size_t(found.size()));
  for (Component* c : found)
    if (c->loop == this && c->loopSlot < components.size() && components[c->loopSlot] == c) mine.push_back(c);
  std::sort(mine.begin(), mine.end(), [](const Component* a, const Component* b) { return a->loopSlot < b->loopSlot; });
  // Children's callbacks may destroy further objects; take a snapshot of the candidates first.
  std::vector<QPointer<Component>> doomed(mine.begin(), mine.end());
  for (const QPointer<Component>& c : doomed)
    if (c) c->RunDestroyCallbacks();
}

void FrameLoop::KeepAwake::Hold(FrameLoop* frameLoop) {
  // Holding the same loop again must not count twice, since a single Release gives the hold back.
  if (frameLoop == loop) return;
  Release();
  if (!frameLoop) return;
  loop = frameLoop;
  ++frameLoop->awakeHolds;
  frameLoop->RequestFrame();
}

void FrameLoop::KeepAwake::Release() {
  if (loop) --loop->awakeHolds;
  loop = nullptr;
}

int FrameLoop::ComponentCount() const {
  return int(std::count_if(components.begin(), components.end(), [](Component* c) { return c != nullptr; }));
}

}  // namespace engine
