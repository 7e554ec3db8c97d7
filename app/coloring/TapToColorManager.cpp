#include "app/coloring/TapToColorManager.h"

#include "app/coloring/CanvasPixels.h"
#include "app/coloring/LineConfig.h"

namespace app {

TapToColorManager::TapToColorManager(QObject* parent) : PersistentSingleton(parent) {}

void TapToColorManager::SetLineConfig(LineConfig* config) { lineConfig = config; }

QString TapToColorManager::MakeAndGetValue() const {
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

}  // namespace app
