#pragma once

#include <QString>
#include <optional>

namespace engine::ui {

// Which of Qt Quick's renderers draws the window. Where the only OpenGL is a rasteriser on the
// CPU (Mesa's llvmpipe, softpipe or swrast, as under a virtual display), Qt Quick's own software
// renderer draws the same screens with about half the memory and a fraction of the CPU; a real
// GPU keeps the hardware renderer. A QT_QUICK_BACKEND (or QSG_RHI_BACKEND) the person set always
// wins.
class SceneGraphBackend {
 public:
  // True when the software renderer should be chosen: no override set, and `glRenderer` (the GL
  // renderer string, empty when no OpenGL context could be made) names a CPU rasteriser or
  // nothing at all.
  static bool WantsSoftware(const QString& glRenderer, bool overridden);

  // Call first thing in main, before the QGuiApplication: probes OpenGL in a short-lived child
  // process (a GL driver once loaded stays in memory, and a CPU rasteriser's is tens of MB) and
  // picks the software renderer when WantsSoftware says so. A probe that fails or hangs keeps
  // Qt's default. Returns the renderer string probed, if one was.
  static std::optional<QString> Choose(int argc, char** argv);
};

}  // namespace engine::ui
