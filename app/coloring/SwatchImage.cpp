/*
 * Turns a sprite and a tint into a cached image and draws it inside a centred disc. A new sprite
 * or tint goes through Rebuild, which remakes the cache and asks for a repaint, while selection
 * only alters the layout that paint works out each time. Painting reads the cache and leaves the
 * sprite alone.
 */
#include "app/coloring/SwatchImage.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

SwatchImage::SwatchImage(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void SwatchImage::SetSprite(const engine::Sprite& value) {
  sprite = value;
  Rebuild();
}

void SwatchImage::SetTint(const QColor& colour) {
  if (colour == tint) return;
  tint = colour;
  Rebuild();
}

void SwatchImage::SetSelected(bool value) {
  if (value == selected) return;
  selected = value;
  emit changed();
  update();
}

void SwatchImage::Rebuild() {
  picture = sprite.IsNull() ? QImage() : sprite.ToImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Multiplying by white changes nothing, so an untinted sprite skips both passes.
  if (!picture.isNull() && tint != QColor(Qt::white)) {
    QPainter tinting(&picture);
    tinting.setCompositionMode(QPainter::CompositionMode_Multiply);
    tinting.fillRect(picture.rect(), tint);
    // Multiplying also fills the transparent corners; keep the sprite's own shape.
    tinting.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // The sprite is fetched again because picture has been painted over by now; its alpha cuts the
    // filled rectangle back to shape.
    tinting.drawImage(0, 0, sprite.ToImage());
  }
  emit changed();
  update();
}

void SwatchImage::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  const qreal edge = std::min(width(), height());
  const QRectF outer((width() - edge) / 2, (height() - edge) / 2, edge, edge);
  // At an edge of 100 the selected disc is inset by 14, while the 6-wide ring, centred 4 in,
  // covers 1 to 7, which leaves a gap of 7.
  const qreal inset = selected ? edge * 0.14 : edge * 0.06;
  const QRectF disc = outer.adjusted(inset, inset, -inset, -inset);
  if (selected) {
    painter->setPen(QPen(ringColor, std::max<qreal>(2, edge * 0.06)));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(outer.adjusted(edge * 0.04, edge * 0.04, -edge * 0.04, -edge * 0.04));
  }
  QPainterPath clip;
  clip.addEllipse(disc);
  painter->save();
  painter->setClipPath(clip);
  if (picture.isNull())
    painter->fillRect(disc, tint);
  else
    painter->drawImage(disc, picture);
  painter->restore();
  // A hairline keeps white and pale swatches visible on the light background.
  painter->setPen(QPen(QColor(0, 0, 0, 40), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawEllipse(disc);
}

}  // namespace app
