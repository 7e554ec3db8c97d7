#pragma once

#include <QtQml/qqmlregistration.h>

#include "engine/core/Component.h"

namespace app {

// Holds the intro screen for a moment, then moves on to the main menu (build index 1).
class IntroSceneHandler : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double delaySeconds MEMBER delaySeconds)

 public:
  using Component::Component;

  // Loads build index 1, "Main Menu".
  Q_INVOKABLE void LoadNextScene();

 protected:
  void Start() override;

 private:
  engine::Routine LoadMenuAfterDelay();
  double delaySeconds = 4.0;
};

}  // namespace app
