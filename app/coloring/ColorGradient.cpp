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
  auto byte = [](double v) { return uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  auto channel = [](const std::vector<Key>& k, size_t& i, double t, int c) {
    while (i < k.size() && k[i].time < t) ++i;
    if (i == 0) return double(k.front().v[c]);
    if (i == k.size()) return double(k.back().v[c]);
    const double f = Fraction(t, k[i - 1].time, k[i].time);
    return k[i - 1].v[c] + (k[i].v[c] - k[i - 1].v[c]) * f;
  };
  size_t ci = 0, ai = 0;
  for (int x = 0; x < count; ++x) {
    const double t = double(x) / count;
    const double r = channel(keys, ci, t, 0), g = channel(keys, ci, t, 1), b = channel(keys, ci, t, 2);
    double alpha = 1.0;
    if (!alphaKeys.empty()) {
      while (ai < alphaKeys.size() && alphaKeys[ai].time < t) ++ai;
      if (ai == 0)
        alpha = alphaKeys.front().alpha;
      else if (ai == alphaKeys.size())
        alpha = alphaKeys.back().alpha;
      else
        alpha = alphaKeys[ai - 1].alpha +
                (alphaKeys[ai].alpha - alphaKeys[ai - 1].alpha) * Fraction(t, alphaKeys[ai - 1].time, alphaKeys[ai].time);
    }
    out[size_t(x)] = CanvasPixels::Pack(byte(r), byte(g), byte(b), byte(alpha));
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
