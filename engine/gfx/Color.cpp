/*
 * Converts float RGBA colors to and from bytes, HSL, QColor and text. Hue is a fraction of a full
 * turn, so 1/3 is green. Conversions to bytes, HSL and QColor clamp channels to 0..1, while ToText
 * prints them as they are.
 */
#include "engine/gfx/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// p is the lowest channel value and q the highest. One step of wrapping is enough because callers
// pass a hue within one turn, shifted by at most a third.
float HueToChannel(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}

QString Decimal3(float v) {
  // Rounded first so that a tiny negative value prints as "0.000", not "-0.000".
  double rounded = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  if (rounded == 0) rounded = 0;
  return QString::number(rounded, 'f', 3);
}

}  // namespace

Color Color::FromColor32(Color32 c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Color Color::FromHsl(Hsl hsl, float alpha) {
  // Keeps the fractional turn: 1.25 becomes 0.25, and -0.25 becomes 0.75.
  const float h = hsl.h - std::floor(hsl.h);
  const float s = Clamp01(hsl.s);
  const float l = Clamp01(hsl.l);
  if (s == 0) return {l, l, l, alpha};
  const float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
  const float p = 2 * l - q;
  return {HueToChannel(p, q, h + 1.0f / 3), HueToChannel(p, q, h), HueToChannel(p, q, h - 1.0f / 3),
          alpha};
}

Color Color::FromQColor(const QColor& c) {
  return {static_cast<float>(c.redF()), static_cast<float>(c.greenF()),
          static_cast<float>(c.blueF()), static_cast<float>(c.alphaF())};
}

Color32 Color::ToColor32() const {
  // Rounds to the nearest byte: 0.5 gives 127.5, hence 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(r), byte(g), byte(b), byte(a)};
}

Color::Hsl Color::ToHsl() const {
  const float cr = Clamp01(r), cg = Clamp01(g), cb = Clamp01(b);
  const float high = std::max({cr, cg, cb});
  const float low = std::min({cr, cg, cb});
  Hsl hsl;
  hsl.l = (high + low) / 2;
  const float d = high - low;
  // A gray has no hue; returning here keeps the defaults and avoids dividing by zero.
  if (d <= 0) return hsl;
  hsl.s = hsl.l > 0.5f ? d / (2 - high - low) : d / (high + low);
  // Counted in sixths of a turn. Adding 6 keeps reds that lean to blue positive: (1, 0, 0.5) gives
  // -0.5 + 6 = 5.5, a hue of about 0.917.
  if (high == cr) hsl.h = (cg - cb) / d + (cg < cb ? 6 : 0);
  else if (high == cg) hsl.h = (cb - cr) / d + 2;
  else hsl.h = (cr - cg) / d + 4;
  hsl.h /= 6;
  return hsl;
}

QColor Color::ToQColor() const {
  return QColor::fromRgbF(Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a));
}

QString Color::ToText() const {
  return QStringLiteral("RGBA(%1, %2, %3, %4)")
      .arg(Decimal3(r), Decimal3(g), Decimal3(b), Decimal3(a));
}

}  // namespace engine
