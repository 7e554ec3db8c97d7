#include "app/coloring/ColorGradient.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>
#include <cmath>

namespace app {

ColorGradient::ColorGradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

ColorGradient ColorGradient::Even(const std::vector<QColor>& colors) {
  std::vector<ColorKey> keys;
  const size_t n = colors.size();
  for (size_t i = 0; i < n; ++i) keys.push_back({n == 1 ? 0.0 : double(i) / double(n - 1), colors[i]});
  return ColorGradient(std::move(keys), {{0.0, 1.0}, {1.0, 1.0}});
}

namespace {

// Index of the first key whose time is at least t, so the pair (i-1, i) brackets t.
template <typename Key>
size_t Upper(const std::vector<Key>& keys, double t) {
  size_t i = 0;
  while (i < keys.size() && keys[i].time < t) ++i;
  return i;
}

double Fraction(double t, double from, double to) { return to > from ? (t - from) / (to - from) : 0.0; }

}  // namespace

QColor ColorGradient::Evaluate(double t) const {
  if (colorKeys.empty()) return QColor(255, 255, 255, 255);
  t = std::clamp(t, 0.0, 1.0);
  QColor color;
  const size_t c = Upper(colorKeys, t);
  if (c == 0) {
    color = colorKeys.front().color.toRgb();
  } else if (c == colorKeys.size()) {
    color = colorKeys.back().color.toRgb();
  } else {
    const QColor a = colorKeys[c - 1].color.toRgb();
    const QColor b = colorKeys[c].color.toRgb();
    const double f = Fraction(t, colorKeys[c - 1].time, colorKeys[c].time);
    color.setRgbF(float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
                  float(a.blueF() + (b.blueF() - a.blueF()) * f));
  }
  double alpha = 1.0;
  if (!alphaKeys.empty()) {
    const size_t k = Upper(alphaKeys, t);
    if (k == 0) {
      alpha = alphaKeys.front().alpha;
    } else if (k == alphaKeys.size()) {
      alpha = alphaKeys.back().alpha;
    } else {
      const double f = Fraction(t, alphaKeys[k - 1].time, alphaKeys[k].time);
      alpha = alphaKeys[k - 1].alpha + (alphaKeys[k].alpha - alphaKeys[k - 1].alpha) * f;
    }
  }
  color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
  return color;
}

uint32_t ColorGradient::EvaluatePacked(double t) const {
  const QColor c = Evaluate(t);
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return CanvasPixels::Pack(byte(c.redF()), byte(c.greenF()), byte(c.blueF()), byte(c.alphaF()));
}

std::vector<uint32_t> ColorGradient::Sample(int count) const {
  std::vector<uint32_t> out(size_t(std::max(0, count)));
  if (count <= 0) return out;
  if (colorKeys.empty()) {
    std::fill(out.begin(), out.end(), CanvasPixels::Pack(255, 255, 255, 255));
    return out;
  }
  // Plain floats per key; QColor's conversions cost more than the blend itself.
  struct Key {
    double time;
    float v[3];
  };
  std::vector<Key> keys;
  for (const ColorKey& key : colorKeys) {
    const QColor c = key.color.toRgb();
    keys.push_back({key.time, {c.redF(), c.greenF(), c.blueF()}});
  }
  auto at = [count](int x) { return double(x) / count; };
  // The first column after `x` whose position lies beyond `limit`, found from an estimate and
  // corrected with the same comparison the key search makes.
  auto stretchEnd = [&](int x, double limit) {
    if (!(limit < 1.0)) return count;
    int end = std::clamp(int(std::floor(limit * count)) + 1, x + 1, count);
    while (end - 1 > x && at(end - 1) > limit) --end;
    while (end < count && !(at(end) > limit)) ++end;
    return end;
  };

  // Columns are painted in stretches over which neither the colour key pair nor the alpha key
  // pair changes. Within one the blend is a loop without branches over columns, evaluated
  // exactly as column by column: each channel is `base + step * fraction`.
  size_t ci = 0, ai = 0;
  int x = 0;
  while (x < count) {
    const double t = at(x);
    while (ci < keys.size() && keys[ci].time < t) ++ci;
    while (ai < alphaKeys.size() && alphaKeys[ai].time < t) ++ai;
    int end = count;
    if (ci < keys.size()) end = std::min(end, stretchEnd(x, keys[ci].time));
    if (ai < alphaKeys.size()) end = std::min(end, stretchEnd(x, alphaKeys[ai].time));

    // A flat stretch has a zero step and a fraction that stays finite, so `base + 0 * fraction`
    // is the key's value exactly, as column by column.
    double from = 0, length = 1;
    float base[3], step[3] = {0, 0, 0};
    if (ci == 0 || ci == keys.size()) {
      const Key& k = ci == 0 ? keys.front() : keys.back();
      for (int c = 0; c < 3; ++c) base[c] = k.v[c];
    } else {
      for (int c = 0; c < 3; ++c) base[c] = keys[ci - 1].v[c];
      if (keys[ci].time > keys[ci - 1].time) {
        from = keys[ci - 1].time;
        length = keys[ci].time - keys[ci - 1].time;
        for (int c = 0; c < 3; ++c) step[c] = keys[ci].v[c] - keys[ci - 1].v[c];
      }
    }
    double alphaBase = 1.0, alphaStep = 0.0, alphaFrom = 0, alphaLength = 1;
    if (!alphaKeys.empty()) {
      if (ai == 0 || ai == alphaKeys.size()) {
        alphaBase = ai == 0 ? alphaKeys.front().alpha : alphaKeys.back().alpha;
      } else {
        alphaBase = alphaKeys[ai - 1].alpha;
        if (alphaKeys[ai].time > alphaKeys[ai - 1].time) {
          alphaStep = alphaKeys[ai].alpha - alphaKeys[ai - 1].alpha;
          alphaFrom = alphaKeys[ai - 1].time;
          alphaLength = alphaKeys[ai].time - alphaKeys[ai - 1].time;
        }
      }
    }
    // Clamping after the conversion to an integer gives the bytes that clamping the blend to
    // 0..1 first gives, and leaves the loop without branches, so several columns are blended at
    // once. It needs the blend within integer range, which colours always are; an alpha key far
    // outside 0..1 takes the clamp before the conversion.
    auto byteOf = [](double v) {
      const int32_t b = int32_t(v * 255.0 + 0.5);
      return uint32_t(b < 0 ? 0 : b > 255 ? 255 : b);
    };
    auto clampedByteOf = [](double v) { return uint32_t(int32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5)); };
    const bool alphaInRange = std::abs(alphaBase) < 1e6 && std::abs(alphaBase + alphaStep) < 1e6;
    uint32_t* o = out.data();
    const bool colourFlat = step[0] == 0 && step[1] == 0 && step[2] == 0;
    const uint32_t flatColour = byteOf(base[0]) | byteOf(base[1]) << 8 | byteOf(base[2]) << 16;
    if (alphaStep == 0 && alphaInRange) {
      // The common case: an opaque (or evenly translucent) gradient, one division per column.
      const uint32_t alpha = byteOf(alphaBase + alphaStep * 0.0) << 24;
      if (colourFlat) {
        std::fill(o + x, o + end, flatColour | alpha);
      } else {
        for (int i = x; i < end; ++i) {
          const double f = (double(i) / count - from) / length;
          o[i] = byteOf(base[0] + step[0] * f) | byteOf(base[1] + step[1] * f) << 8 |
                 byteOf(base[2] + step[2] * f) << 16 | alpha;
        }
      }
    } else if (alphaInRange) {
      for (int i = x; i < end; ++i) {
        const double ti = double(i) / count;
        const double f = (ti - from) / length;
        const double fa = (ti - alphaFrom) / alphaLength;
        o[i] = byteOf(base[0] + step[0] * f) | byteOf(base[1] + step[1] * f) << 8 |
               byteOf(base[2] + step[2] * f) << 16 | byteOf(alphaBase + alphaStep * fa) << 24;
      }
    } else {
      for (int i = x; i < end; ++i) {
        const double ti = double(i) / count;
        const double f = (ti - from) / length;
        const double fa = (ti - alphaFrom) / alphaLength;
        o[i] = byteOf(base[0] + step[0] * f) | byteOf(base[1] + step[1] * f) << 8 |
               byteOf(base[2] + step[2] * f) << 16 | clampedByteOf(alphaBase + alphaStep * fa) << 24;
      }
    }
    x = end;
  }
  return out;
}

QString ColorGradient::Text() const {
  // Full precision keeps two gradients that differ only slightly apart.
  QString text = QStringLiteral("Gradient(");
  for (const ColorKey& key : colorKeys) {
    const QColor c = key.color.toRgb();
    text += QStringLiteral("c%1:%2,%3,%4;")
                .arg(key.time, 0, 'g', 9)
                .arg(c.redF(), 0, 'g', 9)
                .arg(c.greenF(), 0, 'g', 9)
                .arg(c.blueF(), 0, 'g', 9);
  }
  for (const AlphaKey& key : alphaKeys) text += QStringLiteral("a%1:%2;").arg(key.time, 0, 'g', 9).arg(key.alpha, 0, 'g', 9);
  text += QLatin1Char(')');
  return text;
}

}  // namespace app
