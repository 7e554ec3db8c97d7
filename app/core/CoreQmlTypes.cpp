#include "app/core/CoreQmlTypes.h"

#include <QtQml>

#include "app/core/IntroSceneHandler.h"
#include "app/core/VornMutex.h"

namespace app {

void RegisterCoreQmlTypes() {
  qmlRegisterType<IntroSceneHandler>("Plumvale.App", 1, 0, "IntroSceneHandler");
  qmlRegisterType<VornMutex>("Plumvale.App", 1, 0, "VornMutex");
}

}  // namespace app
