#pragma once

#include <QtQml/qqmlregistration.h>

#include "engine/core/Component.h"

namespace app {

// Stops touches from also arriving as mouse presses, for screens that read touches themselves
// (a second finger must not look like a click).
class DisableSimulateMouseAsTouch : public engine::Component {
  Q_OBJECT
  QML_ELEMENT

 public:
  using Component::Component;

 protected:
  void Start() override;
};

}  // namespace app
