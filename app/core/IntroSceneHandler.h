#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "engine/core/Component.h"

namespace app {

class AppVersionManager;

// Holds the intro screen for a moment, then moves on to the main menu (build index 1), unless the
// version check has shown a dialog that keeps the person here. A check that is still waiting for
// its answer, or failed, does not hold the intro.
class IntroSceneHandler : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/core/AppVersionManager.h")
  Q_PROPERTY(double delaySeconds MEMBER delaySeconds)
  // The intro's version check, if it has one.
  Q_PROPERTY(app::AppVersionManager* versionCheck MEMBER versionCheck)

 public:
  using Component::Component;

  // Loads build index 1, "Main Menu".
  Q_INVOKABLE void LoadNextScene();

 protected:
  void Start() override;

 private:
  engine::Routine LoadMenuAfterDelay();
  double delaySeconds = 4.0;
  QPointer<AppVersionManager> versionCheck;
};

}  // namespace app
