#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

namespace app {

// A colour gradient as the palettes describe it: colour keys and alpha keys on 0..1, blended
// linearly between neighbouring keys and held flat beyond the first and last key.
class ColorGradient {
 public:
  struct ColorKey {
    double time;
    QColor color;
  };
  struct AlphaKey {
    double time;
    double alpha;
  };

  ColorGradient() = default;
  ColorGradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  // Colour keys at even spacing from 0 to 1, fully opaque.
  static ColorGradient Even(const std::vector<QColor>& colors);

  const std::vector<ColorKey>& ColorKeys() const { return colorKeys; }
  const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys; }
  bool IsEmpty() const { return colorKeys.empty(); }

  QColor Evaluate(double t) const;
  // The same colour in the layer packing (CanvasPixels).
  uint32_t EvaluatePacked(double t) const;

  // `count` packed colours, entry i evaluated at i / count: one per column of a gradient fill.
  std::vector<uint32_t> Sample(int count) const;

  // A text naming the gradient by its keys: equal for equal gradients, different otherwise.
  QString Text() const;

  bool operator==(const ColorGradient& other) const { return Text() == other.Text(); }

 private:
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
};

}  // namespace app
