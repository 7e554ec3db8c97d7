/*
 * Holds back further list requests until the answer clears the guard or the cool-down runs out.
 */
#include "app/community/ListRequestGuard.h"

namespace app {

bool ListRequestGuard::TryStart() {
  if (previousReqSent) return false;
  Set(true);
  // A timer left from an earlier request, already answered, would otherwise clear the guard too
  // early for this one.
  if (coolDown) owner.StopRoutine(coolDown);
  coolDown = owner.StartRoutine(CoolDownPreviousRequest());
  return true;
}

void ListRequestGuard::Clear() { Set(false); }

void ListRequestGuard::Set(bool sent) {
  if (previousReqSent == sent) return;
  previousReqSent = sent;
  if (changed) changed();
}

engine::Routine ListRequestGuard::CoolDownPreviousRequest() {
  co_await engine::Seconds{timeOut};
  Set(false);
}

}  // namespace app
