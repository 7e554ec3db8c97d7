#include "app/core/VornMutex.h"

#include "engine/core/Log.h"

namespace app {

void VornMutex::Lock() {
  if (isLocked) return;
  SetIsLocked(true);
  // A component that is not stepped by a loop cannot time the cool-down; it stays locked until
  // someone clears it, which errs on the side of doing the guarded action less often.
  if (Loop()) coolDown = StartRoutine(CoolDown());
}

bool VornMutex::IsLocked() const {
  engine::Log::Info(QStringLiteral("Mutex Is Locked : %1").arg(isLocked ? QStringLiteral("True")
                                                                        : QStringLiteral("False")));
  return isLocked;
}

void VornMutex::SetIsLocked(bool value) {
  if (!value && coolDown) {
    StopRoutine(coolDown);
    coolDown = 0;
  }
  if (isLocked == value) return;
  isLocked = value;
  emit lockedChanged();
}

engine::Routine VornMutex::CoolDown() {
  co_await engine::Seconds{wait};
  coolDown = 0;
  SetIsLocked(false);
}

}  // namespace app
