#pragma once

#include <QtQml/qqmlregistration.h>

#include "engine/core/Component.h"

namespace app {

// A quarter-second cool-down guard. A caller tests IsLocked before an action, skips the action
// while the guard is locked, and locks it when it performs one, so the action runs at most once
// per cool-down however fast the touches arrive.
class VornMutex : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool IsLocked READ IsLocked WRITE SetIsLocked NOTIFY lockedChanged)
  Q_PROPERTY(double wait MEMBER wait)

 public:
  using Component::Component;

  static constexpr double DefaultWaitSeconds = 0.25;

  // Locks and starts the cool-down; does nothing while already locked.
  Q_INVOKABLE void Lock();
  // Reading writes the state to the console, as the guard always has; callers rely on the line
  // when tracing dropped touches.
  bool IsLocked() const;
  void SetIsLocked(bool value);
  // The flag without the console line, for code that polls every frame.
  bool IsLockedQuiet() const { return isLocked; }

 signals:
  void lockedChanged();

 private:
  engine::Routine CoolDown();

  double wait = DefaultWaitSeconds;
  bool isLocked = false;
  RoutineId coolDown = 0;
};

}  // namespace app
