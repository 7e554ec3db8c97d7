#pragma once

#include <QColor>
#include <QString>

#include "app/coloring/ColorGradient.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace app {

// One swatch of a palette: the picture shown on its toggle (tinted with `spriteTint`) and the
// paint it hands the canvas: a solid colour, a gradient, or a pattern tile with its colour.
struct ColorCombination {
  engine::Sprite image;
  QColor spriteTint = Qt::white;
  QColor color = Qt::white;
  ColorGradient gradient;
  engine::Texture texture;
  // Names the pattern tile for the tap-to-colour memory (empty for solid and gradient swatches).
  QString textureName;
};

}  // namespace app
