#pragma once

#include "engine/core/Component.h"

namespace app {

// The request guard of a list screen: one list request at a time, and a cool-down after which a
// lost answer no longer blocks the next request. Starting a request restarts the cool-down; the
// answer clears the guard at once.
class ListRequestGuard {
 public:
  ListRequestGuard(engine::Component& owner, double timeOut) : owner(owner), timeOut(timeOut) {}

  // False while a request is in progress or cooling down; otherwise takes the guard.
  bool TryStart();
  void Clear();
  bool IsSet() const { return previousReqSent; }

 private:
  engine::Routine CoolDownPreviousRequest();

  engine::Component& owner;
  double timeOut;
  bool previousReqSent = false;
  engine::Component::RoutineId coolDown = 0;
};

}  // namespace app
