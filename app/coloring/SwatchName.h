#pragma once

#include <QColor>
#include <QString>

#include "app/coloring/ColorCombination.h"
#include "app/coloring/ColorVariation.h"

namespace app {

// What a screen reader says for a swatch: its colour in words with the colour's value
// ("Dark red, #8b1a1a"), a gradient by its two ends, a pattern by its colour.
class SwatchName {
 public:
  static QString Of(const ColorCombination& swatch, ColorVariation::TYPE type);
  // The colour in a few plain words: a hue ("red", "teal"), "light" or "dark", or a grey.
  static QString Words(const QColor& colour);
};

}  // namespace app
