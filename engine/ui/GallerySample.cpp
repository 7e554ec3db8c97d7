/*
 * Paints a six-petalled flower into a transparent image in memory and gives it to the gallery's
 * `gallerySprite` item as a sprite.
 */
#include "engine/ui/GallerySample.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickItem>
#include <cmath>

#include "engine/gfx/Sprite.h"
#include "engine/ui/ImageRef.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

void GallerySample::Fill(QQuickItem* galleryRoot) {
  if (!galleryRoot) return;
  QImage image(192, 192, QImage::Format_RGBA8888);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(96, 96);
  const QColor petals[] = {QColor(0xF2, 0x9E, 0xB8), QColor(0xB8, 0x8A, 0xD6), QColor(0xF6, 0xC3, 0x6B)};
  for (int i = 0; i < 6; ++i) {
    p.save();
    // Turns about the centre set by translate(96, 96), so one ellipse serves for petals at 0, 60
    // and on to 300 degrees; restore() keeps the turns from adding up.
    p.rotate(i * 60);
    p.setBrush(petals[i % 3]);
    p.setPen(QPen(QColor(0x3A, 0x3A, 0x3C), 3));
    p.drawEllipse(QPointF(0, -46), 26, 42);
    p.restore();
  }
  p.setBrush(Theme::Get().Accent());
  p.drawEllipse(QPointF(0, 0), 24, 24);
  p.end();
  const engine::Texture texture(image);
  ImageRef(galleryRoot->findChild<QObject*>(QStringLiteral("gallerySprite"))).SetSprite(engine::Sprite::WholeTexture(texture));
}

}  // namespace engine::ui
