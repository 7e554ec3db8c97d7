/*
 * Takes a component through waking, enabling, starting, updating and destruction, mostly from the
 * frame loop's call to StepFrame, and owns the routines it started. Destroy only marks the
 * component and queues it; the loop deletes it at the end of a frame, after RunDestroyCallbacks
 * has made the last calls. Callbacks may themselves destroy or disable the component, so StepFrame
 * checks its state again between them.
 */
#include "engine/core/Component.h"

#include <QQuickItem>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace engine {

Component::Component(QObject* parent) : QObject(parent), loop(FrameLoop::Current()) {
  if (loop)
    loop->AddComponent(this);
  else
    Log::Warning(QStringLiteral("component created without a frame loop; it will never be updated"));
}

Component::~Component() {
  if (loop) loop->RemoveComponent(this);
  // Routine frames are destroyed here; none of them is running, since destruction is deferred.
  routines.clear();
}

void Component::Wake() {
  if (state != State::New) return;
  // A refused claim goes straight to Dead, so RunDestroyCallbacks returns at once and neither
  // OnDisable nor OnDestroy is called for a component that never woke.
  if (!ClaimInstance()) {
    state = State::Dead;
    if (loop) loop->DeferDestroy(this);
    return;
  }
  state = State::Awake;
  Awake();
  if (state != State::Awake || destroyRequested) return;
  wasActive = IsActiveAndEnabled();
  if (wasActive) OnEnable();
}

void Component::Destroy() {
  if (destroyRequested) return;
  destroyRequested = true;
  StopAllRoutines();
  if (loop) loop->DeferDestroy(this);
}

void Component::DestroyObject(QObject* object) {
  if (!object) return;
  if (auto* component = qobject_cast<Component*>(object)) {
    component->Destroy();
    return;
  }
  FrameLoop* frameLoop = FrameLoop::Current();
  if (!frameLoop) {
    delete object;
    return;
  }
  QPointer<QObject> guard(object);
  // The object may be deleted by other code before the action runs, hence the guard. Callbacks run
  // first, while the whole subtree still exists.
  frameLoop->Defer([frameLoop, guard] {
    if (!guard) return;
    frameLoop->DestroyComponentsUnder(guard);
    delete guard.data();
  });
}

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  if (loop) loop->RequestFrame();  // OnEnable/OnDisable follow on a frame
  emit enabledChanged();
}

bool Component::IsActiveAndEnabled() const {
  if (!enabled || IsDestroyed()) return false;
  for (QObject* p = parent(); p; p = p->parent()) {
    if (auto* item = qobject_cast<QQuickItem*>(p)) return item->isVisible();  // visibility is inherited
    if (auto* component = qobject_cast<Component*>(p); component && !component->enabled) return false;
  }
  return true;
}

QQuickItem* Component::HostItem() const {
  for (QObject* p = parent(); p; p = p->parent())
    if (auto* item = qobject_cast<QQuickItem*>(p)) return item;
  return nullptr;
}

Component::RoutineId Component::StartRoutine(Routine routine) {
  if (!routine.IsValid() || !loop) return 0;
  if (IsDestroyed()) {
    if (loop) loop->Bury(std::move(routine));
    return 0;
  }
  PruneRoutines();
  const RoutineId id = nextRoutineId++;
  routines.emplace_back(id, std::move(routine));
  routines.back().second.Start(*loop);
  return id;
}

void Component::StopRoutine(RoutineId id) {
  for (auto it = routines.begin(); it != routines.end(); ++it) {
    if (it->first != id) continue;
    // Taken out of the list before Cancel, so the entry is already gone if anything looks the
    // routine up meanwhile.
    Routine routine = std::move(it->second);
    routines.erase(it);
    routine.Cancel();
    // It may be the routine that is running right now: destroy its frame at the end of the frame.
    if (loop) loop->Bury(std::move(routine));
    return;
  }
}

void Component::StopAllRoutines() {
  auto stopped = std::move(routines);
  routines.clear();
  for (auto& [id, routine] : stopped) {
    routine.Cancel();
    if (loop) loop->Bury(std::move(routine));
  }
}

bool Component::IsRoutineRunning(RoutineId id) const {
  // A finished routine stays listed until the next StartRoutine prunes it, so being found is not
  // enough to count as running.
  for (const auto& [rid, routine] : routines)
    if (rid == id) return !routine.IsDone();
  return false;
}

void Component::PruneRoutines() {
  std::erase_if(routines, [](const auto& entry) { return entry.second.IsDone(); });
}

void Component::StepFrame() {
  if (state == State::New) Wake();
  if (state != State::Awake || destroyRequested) return;
  const bool active = IsActiveAndEnabled();
  // Compares with the last state reported, so disabling and enabling again between two frames
  // causes no callbacks.
  if (active != wasActive) {
    wasActive = active;
    if (active)
      OnEnable();
    else
      OnDisable();
    if (destroyRequested) return;
  }
  if (!active) return;
  if (!started) {
    started = true;
    Start();
    if (destroyRequested || !IsActiveAndEnabled()) return;
  }
  Update();
}

void Component::RunDestroyCallbacks() {
  if (state == State::Dead) return;
  const bool wokeUp = state == State::Awake;
  // Set before the callbacks: a second call returns at once, and a routine started from OnDisable
  // or OnDestroy is refused with id 0.
  state = State::Dead;
  StopAllRoutines();
  if (!wokeUp) return;
  if (wasActive) {
    wasActive = false;
    OnDisable();
  }
  OnDestroy();
}

}  // namespace engine
