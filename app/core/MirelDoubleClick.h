#pragma once

#include <QtQml/qqmlregistration.h>

#include "engine/core/Component.h"

namespace app {

// Tells a double press from two single ones: two presses within half a second fire
// `doubleClick` once; a press after that starts a new window. Releases do not count.
class MirelDoubleClick : public engine::Component {
  Q_OBJECT
  QML_ELEMENT

 public:
  using Component::Component;

  static constexpr double doubleClickThreshold = 0.5;

  // Bound to the object's press.
  Q_INVOKABLE void OnPointerDown();
  Q_INVOKABLE void OnPointerUp() {}

 signals:
  void doubleClick();

 private:
  engine::Routine CountDown();

  bool isFirstClick = true;
  bool isDoubleClickActivated = false;
  RoutineId countDown = 0;
};

}  // namespace app
