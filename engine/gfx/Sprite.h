#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

#include "engine/gfx/Texture.h"

namespace engine {

// A part of a texture shown as a picture: the texture, the rectangle cut from it (in pixels,
// measured from the texture's bottom-left corner) and the pivot (0..1 across the rectangle,
// (0.5, 0.5) its centre) around which it is placed and scaled.
class Sprite {
 public:
  Sprite() = default;  // a null sprite
  // The rectangle is clipped to the texture; a null sprite when nothing of it is left.
  Sprite(const Texture& texture, const QRectF& rect, const QPointF& pivot = {0.5, 0.5});

  static Sprite WholeTexture(const Texture& texture, const QPointF& pivot = {0.5, 0.5});

  bool IsNull() const { return texture.IsNull() || rect.isEmpty(); }
  const Texture& GetTexture() const { return texture; }
  QRectF Rect() const { return rect; }
  QPointF Pivot() const { return pivot; }
  // The rectangle's pixels as an image, top row first, for display.
  QImage ToImage() const;

 private:
  Texture texture;
  QRectF rect;
  QPointF pivot{0.5, 0.5};
};

}  // namespace engine
