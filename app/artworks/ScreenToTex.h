#pragma once

#include "engine/gfx/Texture.h"

#include <QImage>
#include <functional>

namespace app {

// The icon capture of a saved artwork: what the colouring camera sees, the colour layer under
// its line art, as a square picture sized by the screen's height.
class ScreenToTex {
 public:
  struct View {
    QImage colorLayer;
    QImage lineArt;
  };

  // The canvas this capture sits on hands over its view; an empty function detaches it.
  static void SetCamera(std::function<View()> camera);
  static bool HasCamera();
  // The screen height in pixels the icon's size is chosen by: VornUtils' (the app window's, which
  // `--screen-height` sets) unless set here.
  static void SetScreenHeight(std::function<int()> height);
  static int ScreenHeight();

  // The icon's edge for a screen `screenHeight` pixels high: 1024 above 2048, 256 up to 1024,
  // else 512.
  static int IconSize(int screenHeight);

  // A new square texture of the camera's view; a null texture when no camera is attached.
  static engine::Texture GetCurrentScreen();

  // The same capture taken now and composed when called, on whichever thread calls it: the view's
  // images are shared, not copied, so taking it costs the GUI thread nothing. Given `colorLayer`,
  // the colour layer is taken from it when composing (a copy the canvas made for a save) rather
  // than shared from the camera's view. Empty without a camera.
  static std::function<QImage()> DeferredCurrentScreen(std::function<QImage()> colorLayer = {});

  // The view drawn over white and resized to size × size by nearest-neighbour sampling (only
  // the sampled pixels are composed, so a small icon of a large canvas costs little). The line
  // art multiplies the colours under it, so both transparent and white-backed line art work.
  static QImage Compose(const View& view, int size);
};

}  // namespace app
