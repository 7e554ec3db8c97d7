#include "app/coloring/ColorGradient.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>
#include <cmath>

namespace plumvale {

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

}  // namespace plumvale
