#pragma once

namespace app {

// Makes the canvas, its on-screen item and the line settings available to the scenes as
// Plumvale.Coloring 1.0.
void RegisterColoringQmlTypes();

}  // namespace app
