#pragma once

namespace app {

// Makes the ads manager available to scene QML under `import Plumvale.App`.
void RegisterAdsQmlTypes();

}  // namespace app
