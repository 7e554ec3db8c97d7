#pragma once

#include <QColor>
#include <QString>

#include "engine/gfx/Color32.h"

namespace engine {

// A colour with channels from 0 to 1, its text form and its hue-saturation-lightness form.
struct Color {
  // Hue, saturation and lightness, each from 0 to 1 (a hue of 1 is the same as 0).
  struct Hsl {
    float h = 0;
    float s = 0;
    float l = 0;
  };

  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  static Color FromColor32(Color32 c);
  static Color FromHsl(Hsl hsl, float alpha = 1);
  static Color FromQColor(const QColor& c);

  // Channels clamped to 0..1 and rounded to the nearest of 256 steps.
  Color32 ToColor32() const;
  Hsl ToHsl() const;
  QColor ToQColor() const;
  // "RGBA(r, g, b, a)", each channel with three decimals, for example "RGBA(1.000, 0.502, 0.000, 1.000)".
  QString ToText() const;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
