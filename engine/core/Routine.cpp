/*
 * Turns each co_await in a routine into a wait the frame loop can test, and ties parent and child
 * frames together. An await_transform records the wait in the promise, Suspend registers the
 * promise with the loop, and ShouldResume later answers whether the wait is over. Awaited children
 * bypass that path: control passes straight into the child and comes back through its continuation
 * when it ends. Either frame may be destroyed first, so each clears the links the other holds to
 * it.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace engine {

Routine RoutinePromise::get_return_object() {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// Rethrows to learn the type, logs, and swallows the exception. The coroutine then reaches its
// final suspend as after a normal return, so a parent waiting on it goes on.
void RoutinePromise::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(QStringLiteral("routine stopped by an exception: %1").arg(QString::fromUtf8(e.what())));
  } catch (...) {
    Log::Error(QStringLiteral("routine stopped by an unknown exception"));
  }
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
  RoutinePromise& p = h.promise();
  p.done = true;
  if (p.registered && p.loop) p.loop->Unregister(&p);
  // Hands control straight to the waiting parent. If this routine or one above it was cancelled,
  // the parent stays suspended instead.
  if (p.continuation && !p.IsCancelled()) return std::exchange(p.continuation, {});
  return std::noop_coroutine();
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  return {this};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(EndOfFrame) {
  wait = Wait::EndOfFrame;
  return {this};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Seconds s) {
  wait = Wait::Time;
  // The wait becomes an absolute time: with TimeNow() at 2.0, Seconds{0.5} gives 2.5, and the
  // first frame whose Time() has reached 2.5 resumes the routine.
  wakeTime = (loop ? loop->GetClock().TimeNow() : 0) + s.seconds;
  return {this};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(RealtimeSeconds s) {
  wait = Wait::Realtime;
  wakeTime = (loop ? loop->GetClock().UnscaledTimeNow() : 0) + s.seconds;
  return {this};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Until u) {
  wait = Wait::Predicate;
  predicate = std::move(u.predicate);
  return {this};
}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine& child) {
  return ChildAwaiter{this, child.handle};
}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine&& child) {
  // The child's frame must live as long as the parent waits on it; the parent's frame keeps it.
  std::erase_if(ownedChildren, [](const std::unique_ptr<Routine>& r) { return r->IsDone(); });
  // The finished children were dropped just above, so a parent that awaits in an endless loop does
  // not pile up their frames.
  auto* holder = new Routine(std::move(child));
  ownedChildren.emplace_back(holder);
  return ChildAwaiter{this, holder->handle};
}

bool RoutinePromise::ChildAwaiter::await_ready() const noexcept {
  return !child || child.promise().done;
}

std::coroutine_handle<> RoutinePromise::ChildAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise>) noexcept {
  RoutinePromise& c = child.promise();
  c.parent = parent;
  c.loop = parent->loop;
  // The links are set before the child runs, since it may finish without waiting once and its
  // final awaiter reads the continuation.
  c.continuation = std::coroutine_handle<RoutinePromise>::from_promise(*parent);
  parent->wait = Wait::Child;
  parent->awaitedChild = child;
  if (!c.started) {
    c.started = true;
    return child;
  }
  // A child already under way is left at its own wait; it resumes the parent when it ends.
  return std::noop_coroutine();
}

void RoutinePromise::ChildAwaiter::await_resume() const noexcept {
  // The child is over; a frame held elsewhere may outlive this parent and must not point to it.
  parent->awaitedChild = {};
  if (child && child.promise().parent == parent) child.promise().parent = nullptr;
}

RoutinePromise::~RoutinePromise() {
  if (registered && loop) loop->Unregister(this);
  // A child held elsewhere (a member routine) may outlive this frame. It shares this routine's
  // fate, so it stops here, and it must never look up this promise again.
  if (awaitedChild && awaitedChild.promise().parent == this) {
    RoutinePromise& child = awaitedChild.promise();
    child.cancelled = true;
    child.continuation = {};
    if (child.registered && child.loop) child.loop->Unregister(&child);
  }
  // The owned frames are destroyed with the vector, after this body. Clearing their parent keeps
  // their destructors from reaching back into this promise.
  for (const std::unique_ptr<Routine>& owned : ownedChildren)
    if (owned && owned->handle && owned->handle.promise().parent == this) owned->handle.promise().parent = nullptr;
  if (awaitedChild && awaitedChild.promise().parent == this) awaitedChild.promise().parent = nullptr;
  if (parent && parent->awaitedChild && &parent->awaitedChild.promise() == this) parent->awaitedChild = {};
}

// Walks up the chain of parents, so cancelling a routine also counts for the children it waits on,
// at every depth.
bool RoutinePromise::IsCancelled() const {
  for (const RoutinePromise* p = this; p; p = p->parent)
    if (p->cancelled) return true;
  return false;
}

bool RoutinePromise::ShouldResume(const FrameLoop& frameLoop, bool endOfFramePhase) const {
  const Clock& clock = frameLoop.GetClock();
  switch (wait) {
    case Wait::NextFrame:
      return !endOfFramePhase && clock.FrameCount() > suspendFrame;
    case Wait::EndOfFrame:
      // A routine suspended during Update of frame 7 resumes at the end of frame 7. One suspended
      // in the end-of-frame phase of frame 7 waits for that of frame 8; otherwise a loop on
      // EndOfFrame could resume again within the same phase.
      return endOfFramePhase && (clock.FrameCount() > suspendFrame || !suspendedInEndOfFrame);
    case Wait::Time:
      return !endOfFramePhase && clock.Time() >= wakeTime;
    case Wait::Realtime:
      return !endOfFramePhase && clock.UnscaledTime() >= wakeTime;
    case Wait::Predicate:
      return !endOfFramePhase && predicate && predicate();
    case Wait::None:
    // A parent waiting on a child is resumed by the child's final awaiter, not by the loop.
    case Wait::Child:
      return false;
  }
  return false;
}

void RoutinePromise::Suspend() {
  if (!loop) return;
  suspendFrame = loop->GetClock().FrameCount();
  suspendedInEndOfFrame = loop->InEndOfFramePhase();
  loop->Register(this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = std::exchange(other.handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

void Routine::Start(FrameLoop& loop) {
  if (!handle || handle.promise().started) return;
  // The body may start other routines and move this object; resume through a copy of the handle.
  const Handle h = handle;
  // The loop must be set before the body runs, because its first wait may read the clock and
  // register there.
  h.promise().loop = &loop;
  h.promise().started = true;
  h.resume();
}

// Marks the routine and takes it off the loop's list; the frame and its locals live on until this
// object is destroyed or assigned over.
void Routine::Cancel() {
  if (!handle) return;
  RoutinePromise& p = handle.promise();
  p.cancelled = true;
  if (p.registered && p.loop) p.loop->Unregister(&p);
}

}  // namespace engine
