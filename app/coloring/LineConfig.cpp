/*
 * Holds one brush and paint state and turns writes into signals. A colour is kept twice, as RGB in
 * `currentColor` and as separate hue, saturation and lightness; SetCurrentColor() derives the
 * second from the first and SetCurrentHsl() the first from the second, so a write must go through
 * one of them. Setters store before they emit, so a listener reads the new values.
 */
#include "app/coloring/LineConfig.h"

#include <algorithm>

namespace app {

LineConfig::LineConfig(QObject* parent) : QObject(parent) {
  // The settings store keys the last chosen brush by this object's name.
  setObjectName(QStringLiteral("LineConfig"));
  SetCurrentColor(currentColor);
}

void LineConfig::SetCurrentBrush(const QString& brush) {
  currentBrush = brush;
  if (brush == EraserTool) {
    shadeSliderVisible = false;
    // Stays hidden until SetRecentPaletteVisible() shows it again; choosing another brush does
    // not.
    recentPaletteVisible = false;
  } else if (brush.contains(QLatin1String("Fill")) || brush.contains(QLatin1String("Swipe"))) {
    shadeSliderVisible = brush == ColoringFill || brush == SwipeFillSolidColor;
  } else {
    shadeSliderVisible = !brush.contains(Magnifier);
  }
  eraserSliderVisible = brush == EraserTool;
  emit brushChanged();
  emit panelsChanged();
  emit colorChanged();
}

void LineConfig::SetCurrentColor(const QColor& color) {
  currentColor = color.toRgb();
  const QColor hsl = currentColor.toHsl();
  // An achromatic colour has no hue; keep the last one so the shade slider does not jump.
  if (hsl.hslHueF() >= 0) hue = hsl.hslHueF();
  saturation = hsl.hslSaturationF();
  lightness = hsl.lightnessF();
  emit colorChanged();
}

void LineConfig::SetCurrentHsl(double h, double s, double l) {
  hue = std::clamp(h, 0.0, 1.0);
  saturation = std::clamp(s, 0.0, 1.0);
  lightness = std::clamp(l, 0.0, 1.0);
  // HslToRgb() gives an opaque colour, so the alpha is carried over by hand.
  const int alpha = currentColor.alpha();
  currentColor = HslToRgb(hue, saturation, lightness);
  currentColor.setAlpha(alpha);
  emit colorChanged();
}

QColor LineConfig::HslToRgb(double h, double s, double l) {
  return QColor::fromHslF(float(std::clamp(h, 0.0, 1.0)), float(std::clamp(s, 0.0, 1.0)),
                          float(std::clamp(l, 0.0, 1.0)))
      .toRgb();
}

void LineConfig::SetCurrentGradient(const ColorGradient& gradient) {
  currentGradient = gradient;
  emit colorChanged();
}

void LineConfig::SetCurrentTexture(const QImage& texture, const QString& name) {
  currentTexture = texture;
  currentTextureName = name;
  emit colorChanged();
}

// Hue and saturation come from their own fields, not from the colour, so red taken to lightness 1
// (white) is red again at 0.5.
void LineConfig::SetShade(double value) { SetCurrentHsl(hue, saturation, value); }

void LineConfig::SetEraserSize(double value) {
  eraserSize = std::clamp(value, 0.0, 1.0);
  emit eraserSizeChanged();
}

// The default size 0.25 gives 4 + 92 * 0.25 = 27 canvas pixels.
double LineConfig::EraserRadius() const {
  return MinimumEraserRadius + (MaximumEraserRadius - MinimumEraserRadius) * eraserSize;
}

void LineConfig::SetRecentPaletteVisible(bool visible) {
  if (recentPaletteVisible == visible) return;
  recentPaletteVisible = visible;
  emit panelsChanged();
}

}  // namespace app
