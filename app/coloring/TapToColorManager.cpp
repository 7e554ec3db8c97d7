/*
 * Decides whether a fill paints or empties a region by comparing the current paint's text with the
 * one remembered under the region colour's text. The overload that takes a pixel check first drops
 * a memory the layer no longer shows, then applies the plain rule. Painted adds the pixel mark
 * afterwards, so it has to follow the query for the same fill.
 */
#include "app/coloring/TapToColorManager.h"

#include "app/coloring/CanvasPixels.h"
#include "app/coloring/LineConfig.h"

namespace app {

TapToColorManager::TapToColorManager(QObject* parent) : PersistentSingleton(parent) {}

void TapToColorManager::SetLineConfig(LineConfig* config) { lineConfig = config; }

QString TapToColorManager::MakeAndGetValue() const {
  // Without line settings every paint compares equal, so a second fill of a region counts as a
  // repeat.
  if (!lineConfig) return QStringLiteral("_");
  const QString brush = lineConfig->CurrentBrush();
  QString part;
  if (brush == LineConfig::ColoringFill || brush == LineConfig::SwipeFillSolidColor) {
    part = CanvasPixels::Text(lineConfig->CurrentColor());
  } else if (brush == LineConfig::GradientFill || brush == LineConfig::SwipeFillGradient) {
    part = lineConfig->CurrentGradient().Text();
  } else if (brush == LineConfig::TextureFill) {
    part = lineConfig->CurrentTextureName();
  }
  return brush + QLatin1Char('_') + part;
}

// Asking changes the memory, so ask once per fill: three calls with the same region and paint
// answer false, true, false.
bool TapToColorManager::ShouldPaintWhite(const QString& pointPixelColor) {
  const QString value = MakeAndGetValue();
  const auto it = colorMap.constFind(pointPixelColor);
  if (it != colorMap.cend() && it.value() == value) {
    colorMap.remove(pointPixelColor);
    return true;
  }
  colorMap.insert(pointPixelColor, value);
  return false;
}

bool TapToColorManager::ShouldPaintWhite(uint32_t regionColor) { return ShouldPaintWhite(CanvasPixels::Text(regionColor)); }

bool TapToColorManager::ShouldPaintWhite(uint32_t regionColor, const Shows& shows) {
  const QString key = CanvasPixels::Text(regionColor);
  if (const auto mark = marks.constFind(key); mark != marks.cend() && shows && !shows(mark->pixel, mark->value)) {
    colorMap.remove(key);
    marks.remove(key);
  }
  const bool white = ShouldPaintWhite(key);
  if (white) marks.remove(key);
  return white;
}

void TapToColorManager::Painted(uint32_t regionColor, QPoint pixel, uint32_t value) {
  const QString key = CanvasPixels::Text(regionColor);
  // A region without an entry has no remembered paint for the mark to vouch for.
  if (colorMap.contains(key)) marks.insert(key, Mark{pixel, value});
}

void TapToColorManager::Forget() {
  colorMap.clear();
  marks.clear();
}

}  // namespace app
