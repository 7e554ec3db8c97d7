#include "app/community/ListRequestGuard.h"

namespace app {

bool ListRequestGuard::TryStart() {
  if (previousReqSent) return false;
  previousReqSent = true;
  if (coolDown) owner.StopRoutine(coolDown);
  coolDown = owner.StartRoutine(CoolDownPreviousRequest());
  return true;
}

void ListRequestGuard::Clear() { previousReqSent = false; }

engine::Routine ListRequestGuard::CoolDownPreviousRequest() {
  co_await engine::Seconds{timeOut};
  previousReqSent = false;
}

}  // namespace app
