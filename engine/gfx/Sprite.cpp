#include "engine/gfx/Sprite.h"

#include <cmath>

namespace engine {

Sprite::Sprite(const Texture& source, const QRectF& area, const QPointF& pivotPoint)
    : pivot(pivotPoint) {
  const QRectF clipped = area.normalized() & QRectF(0, 0, source.Width(), source.Height());
  if (source.IsNull() || clipped.isEmpty()) return;
  texture = source;
  rect = clipped;
}

Sprite Sprite::WholeTexture(const Texture& texture, const QPointF& pivot) {
  return Sprite(texture, QRectF(0, 0, texture.Width(), texture.Height()), pivot);
}

QImage Sprite::ToImage() const {
  if (IsNull()) return {};
  const int left = static_cast<int>(std::floor(rect.left()));
  const int bottom = static_cast<int>(std::floor(rect.top()));
  const int width = static_cast<int>(std::ceil(rect.right())) - left;
  const int height = static_cast<int>(std::ceil(rect.bottom())) - bottom;
  // QRectF's top is the smaller y, which here is the bottom edge counted from the bottom row.
  return texture.Image().copy(left, texture.Height() - bottom - height, width, height);
}

}  // namespace engine
