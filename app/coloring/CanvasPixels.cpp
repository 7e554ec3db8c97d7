/*
 * Creates and converts images in the layer format, and spells colours as text for use as names.
 */
#include "app/coloring/CanvasPixels.h"

#include <cstring>

namespace app {

namespace CanvasPixels {

namespace {

QString Channel(double v) { return QString::number(v, 'f', 3); }
}  // namespace

// Three fixed decimals give equal pixels equal text: Pack(255, 128, 0, 255) becomes "RGBA(1.000,
// 0.502, 0.000, 1.000)".
QString Text(uint32_t p) {
  return QStringLiteral("RGBA(%1, %2, %3, %4)")
      .arg(Channel(Red(p) / 255.0), Channel(Green(p) / 255.0), Channel(Blue(p) / 255.0),
           Channel(Alpha(p) / 255.0));
}

QString Text(const QColor& c) {
  const QColor rgb = c.toRgb();
  return QStringLiteral("RGBA(%1, %2, %3, %4)")
      .arg(Channel(rgb.redF()), Channel(rgb.greenF()), Channel(rgb.blueF()), Channel(rgb.alphaF()));
}

QImage NewLayer(int width, int height, uint32_t fill) {
  QImage image(width, height, LayerFormat);
  // A size without pixels, or a failed allocation, gives a null image with no rows to fill.
  if (image.isNull()) return image;
  for (int y = 0; y < height; ++y) Fill(Row(image, y), width, fill);
  return image;
}

QImage ToLayerFormat(const QImage& image) {
  if (image.format() == LayerFormat) return image;
  return image.convertToFormat(LayerFormat);
}

}  // namespace CanvasPixels

}  // namespace app
