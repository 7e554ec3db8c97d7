#pragma once

namespace app {

// Makes the colouring screen's palettes, swatches and tool-bar components available to scene
// QML under `import Plumvale.Coloring` (beside the canvas's own types).
void RegisterColoringScreenQmlTypes();

}  // namespace app
