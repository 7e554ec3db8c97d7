#include "app/coloring/SwatchName.h"

#include <algorithm>
#include <array>
#include <utility>

namespace app {

QString SwatchName::Words(const QColor& colour) {
  const QColor hsl = colour.toHsl();
  const double lightness = hsl.lightnessF();
  const double saturation = hsl.hslSaturationF();
  if (lightness < 0.12) return QStringLiteral("black");
  if (lightness > 0.94) return QStringLiteral("white");
  if (saturation < 0.15)
    return lightness < 0.4 ? QStringLiteral("dark grey") : lightness > 0.7 ? QStringLiteral("light grey") : QStringLiteral("grey");
  // Hue names by the upper end of their range on the colour wheel, in degrees.
  static constexpr std::array<std::pair<int, const char*>, 9> hues{{{15, "red"}, {45, "orange"}, {70, "yellow"},
                                                                     {165, "green"}, {195, "teal"}, {255, "blue"},
                                                                     {290, "purple"}, {345, "pink"}, {360, "red"}}};
  const int hue = std::max(0, hsl.hslHue());
  QString name = QStringLiteral("red");
  for (const auto& [upTo, word] : hues)
    if (hue < upTo) {
      name = QLatin1String(word);
      break;
    }
  if (name == QLatin1String("orange") && lightness < 0.35) return QStringLiteral("brown");
  // Dark by its lightness and by how light it looks: a saturated green or teal looks lighter than
  // its HSL lightness says, a pure red or blue darker.
  const double luma = 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
  if (lightness < 0.4 && luma < 0.25) return QStringLiteral("dark ") + name;
  if (lightness > 0.72) return QStringLiteral("light ") + name;
  return name;
}

QString SwatchName::Of(const ColorCombination& swatch, ColorVariation::TYPE type) {
  const auto described = [](const QColor& colour) {
    return Words(colour) + QStringLiteral(", ") + colour.name(QColor::HexRgb);
  };
  QString text;
  switch (type) {
    case ColorVariation::GRADIENT: {
      const auto& keys = swatch.gradient.ColorKeys();
      if (keys.empty()) {
        text = QStringLiteral("gradient");
        break;
      }
      text = QStringLiteral("gradient from ") + Words(keys.front().color) + QStringLiteral(" to ") + Words(keys.back().color);
      break;
    }
    case ColorVariation::TEXTURE: text = QStringLiteral("pattern, ") + described(swatch.color); break;
    case ColorVariation::SOLID:
    case ColorVariation::NONE: text = described(swatch.color); break;
  }
  text[0] = text[0].toUpper();
  return text;
}

}  // namespace app
