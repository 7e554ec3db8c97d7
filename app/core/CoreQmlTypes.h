#pragma once

namespace app {

// Makes the app core's components available to scene QML under `import Plumvale.App`.
void RegisterCoreQmlTypes();

}  // namespace app
