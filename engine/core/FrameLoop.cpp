#include "engine/core/FrameLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "engine/core/Component.h"

namespace engine {
namespace {
FrameLoop* current = nullptr;
}

FrameLoop::FrameLoop(Clock::Mode mode, QObject* parent) : QObject(parent), clock(mode), previous(current) {
  current = this;
}

FrameLoop::~FrameLoop() {
  graveyard.clear();
  for (RoutinePromise* p : waiting)
    if (p) p->registered = false;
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
  if (events == Events::Deliver) {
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
}

void FrameLoop::ResumeRoutines(bool endOfFrame) {
  const size_t count = waiting.size();
  for (size_t i = 0; i < count; ++i) {
    RoutinePromise* p = waiting[i];
    if (!p) continue;
    if (p->IsCancelled()) {
      Unregister(p);
      continue;
    }
    if (!p->ShouldResume(*this, endOfFrame)) continue;
    Unregister(p);
    p->wait = RoutinePromise::Wait::None;
    std::coroutine_handle<RoutinePromise>::from_promise(*p).resume();
  }
  CompactWaiting();
}

void FrameLoop::UpdateComponents() {
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = components[i]) c->StepFrame();
  CompactComponents();
}

void FrameLoop::CompactComponents() {
  std::erase(components, nullptr);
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
    if (t.hasOwner && !t.owner) {
      t.tick = nullptr;
      continue;
    }
    auto tick = t.tick;  // a ticker may add tickers and move the vector
    if (!tick(dt, unscaled)) tickers[i].tick = nullptr;
  }
  std::erase_if(tickers, [](const Ticker& t) { return !t.tick; });
}

void FrameLoop::RunDeferred() {
  // Destroying may queue more destroys (OnDestroy of a parent destroying children): drain until quiet.
  while (!destroyQueue.empty() || !deferred.empty() || !graveyard.empty()) {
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
    auto buried = std::move(graveyard);
    graveyard.clear();
  }
}

void FrameLoop::AddTicker(QObject* owner, std::function<bool(double, double)> ticker) {
  tickers.push_back(Ticker{owner, owner != nullptr, std::move(ticker)});
}

void FrameLoop::Defer(std::function<void()> action) {
  deferred.push_back(std::move(action));
}

void FrameLoop::AddComponent(Component* component) {
  component->loopSlot = components.size();
  components.push_back(component);
}

void FrameLoop::RemoveComponent(Component* component) {
  const size_t slot = component->loopSlot;
  if (slot < components.size() && components[slot] == component) {
    components[slot] = nullptr;
  } else {
    auto it = std::find(components.begin(), components.end(), component);
    if (it == components.end()) return;
    *it = nullptr;
  }
  ++componentHoles;
  if (phase == Phase::Idle && 2 * componentHoles > components.size()) CompactComponents();
}

void FrameLoop::DeferDestroy(Component* component) {
  destroyQueue.emplace_back(component);
}

void FrameLoop::Register(RoutinePromise* promise) {
  if (promise->registered) return;
  promise->registered = true;
  promise->slot = waiting.size();
  waiting.push_back(promise);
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
  if (phase != Phase::Routines && phase != Phase::EndOfFrame && 2 * waitingHoles > waiting.size())
    CompactWaiting();
}

void FrameLoop::Bury(Routine routine) {
  graveyard.push_back(std::move(routine));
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

int FrameLoop::ComponentCount() const {
  return int(std::count_if(components.begin(), components.end(), [](Component* c) { return c != nullptr; }));
}

}  // namespace engine
