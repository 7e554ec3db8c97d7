#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace app {

// The request guard of a list screen: one list request at a time, and a cool-down after which a
// lost answer no longer blocks the next request. Starting a request restarts the cool-down; the
// answer clears the guard at once. `changed` hears every change of the guard.
class ListRequestGuard {
 public:
  ListRequestGuard(engine::Component& owner, double timeOut, std::function<void()> changed = {})
      : owner(owner), timeOut(timeOut), changed(std::move(changed)) {}

  // False while a request is in progress or cooling down; otherwise takes the guard.
  bool TryStart();
  void Clear();
  bool IsSet() const { return previousReqSent; }

 private:
  engine::Routine CoolDownPreviousRequest();
  void Set(bool sent);

  engine::Component& owner;
  double timeOut;
  std::function<void()> changed;
  bool previousReqSent = false;
  engine::Component::RoutineId coolDown = 0;
};

}  // namespace app
