#include "app/core/CoreQmlTypes.h"

#include <QtQml>

#include "app/core/IntroSceneHandler.h"

namespace app {

void RegisterCoreQmlTypes() {
  qmlRegisterType<IntroSceneHandler>("Plumvale.App", 1, 0, "IntroSceneHandler");
}

}  // namespace app
