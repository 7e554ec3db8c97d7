#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class FrameLoop;
class Routine;
struct RoutinePromise;

// What a routine can wait for. Each is resumed by the frame loop, never inline.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
  double seconds;
};
struct RealtimeSeconds {
  double seconds;
};
// Resumes on the first frame the predicate holds. At rest the loop re-checks it whenever the GUI
// thread has handled events, and every FrameLoop::ConditionPollMs for state another thread changes;
// a predicate on the frame clock would never come true at rest (wait with Seconds instead).
struct Until {
  std::function<bool()> predicate;
};

// Anything that reports `IsDone()` (a web request, a loader) can be awaited directly.
template <class T>
concept DoneReporting = requires(const T& t) {
  { t.IsDone() } -> std::convertible_to<bool>;
};

struct RoutinePromise {
  enum class Wait { None, NextFrame, EndOfFrame, Time, Realtime, Predicate, Child };

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct WaitAwaiter {
    RoutinePromise* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { promise->Suspend(); }
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    RoutinePromise* parent;
    std::coroutine_handle<RoutinePromise> child;
    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
    void await_resume() const noexcept;
  };

  WaitAwaiter await_transform(NextFrame);
  WaitAwaiter await_transform(EndOfFrame);
  WaitAwaiter await_transform(Seconds s);
  WaitAwaiter await_transform(RealtimeSeconds s);
  WaitAwaiter await_transform(Until u);
  template <DoneReporting T>
  WaitAwaiter await_transform(T& awaited) {
    return await_transform(Until{[&awaited] { return bool(awaited.IsDone()); }});
  }
  template <DoneReporting T>
  WaitAwaiter await_transform(T* awaited) {
    return await_transform(Until{[awaited] { return !awaited || bool(awaited->IsDone()); }});
  }
  // Awaiting a routine runs it as a child: it starts at once and the parent goes on when it ends.
  // The child shares the parent's fate: it stops when the parent is stopped.
  ChildAwaiter await_transform(Routine&& child);
  ChildAwaiter await_transform(Routine& child);

  ~RoutinePromise();

  bool IsCancelled() const;
  bool ShouldResume(const FrameLoop& loop, bool endOfFramePhase) const;
  void Suspend();

  FrameLoop* loop = nullptr;
  RoutinePromise* parent = nullptr;
  std::coroutine_handle<> continuation;
  // The child this routine waits on; whichever of the two frames goes first detaches the other.
  std::coroutine_handle<RoutinePromise> awaitedChild;
  Wait wait = Wait::None;
  long long suspendFrame = 0;
  bool suspendedInEndOfFrame = false;
  double wakeTime = 0;
  std::function<bool()> predicate;
  bool started = false;
  bool done = false;
  bool cancelled = false;
  bool registered = false;
  size_t slot = 0;
  std::vector<std::unique_ptr<Routine>> ownedChildren;
};

// A resumable routine, owned by the component that started it and stepped by the frame loop.
// Move-only; destroying it destroys the coroutine frame wherever it waits.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle handle) : handle(handle) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return bool(handle); }
  // True once the body returned (or failed), and for an empty routine.
  bool IsDone() const { return !handle || handle.promise().done; }
  bool IsCancelled() const { return handle && handle.promise().IsCancelled(); }

  // Runs the body up to its first wait on `loop`. Called by Component::StartRoutine.
  void Start(FrameLoop& loop);
  // The routine never resumes again; its frame is destroyed with this object.
  void Cancel();

 private:
  friend struct RoutinePromise;
  Handle handle;
};

}  // namespace engine
