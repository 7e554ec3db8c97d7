/*
 * Paints a square frame with a transparent middle and shows it as the item's sprite. A changed
 * style or border redraws the whole picture, but only once the item is complete; until then the
 * setters just store their values. Draw depends on its arguments alone.
 */
#include "app/sharing/FramePicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace app {

FramePicture::FramePicture(QQuickItem* parent) : ImageItem(parent) {}

void FramePicture::SetStyle(Style value) {
  if (value == style) return;
  style = value;
  emit styleChanged();
  Redraw();
}

void FramePicture::SetBorder(double value) {
  if (qFuzzyCompare(value, border)) return;
  border = value;
  emit styleChanged();
  Redraw();
}

// QML has assigned the initial properties by now, so the first picture is drawn once with all of
// them.
void FramePicture::componentComplete() {
  ImageItem::componentComplete();
  completed = true;
  Redraw();
}

void FramePicture::Redraw() {
  if (!completed) return;
  SetSprite(engine::Sprite::WholeTexture(engine::Texture(Draw(style, border, PictureSize))));
}

QImage FramePicture::Draw(Style style, double border, int size) {
  QImage out(size, size, QImage::Format_RGBA8888_Premultiplied);
  out.fill(Qt::transparent);
  // Held between 1% and 45% of the size, so neither the border nor the clear middle can vanish. At
  // size 512 a border of 0.08 gives about 41 pixels, and 0.6 is cut to about 230.
  const double b = std::clamp(border, 0.01, 0.45) * size;
  const QRectF whole(0, 0, size, size);
  const QRectF inner = whole.adjusted(b, b, -b, -b);
  QPainterPath ring;
  ring.addRect(whole);
  ring.addRect(inner);
  // The inner rectangle lies within both outlines, an even count, so it falls outside the path.
  ring.setFillRule(Qt::OddEvenFill);

  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  // With this clip each style may fill the whole square and the middle still stays transparent; a
  // line drawn on the inner edge shows only its outer half.
  p.setClipPath(ring);
  switch (style) {
    case Style::Wood: {
      p.fillRect(whole, QColor(0x8a, 0x5a, 0x36));
      // Grain: thin darker streaks following the border.
      p.setPen(QPen(QColor(0x6b, 0x43, 0x26, 150), size / 256.0));
      for (int i = 1; i < 8; ++i) {
        // Seven outlines at eighths of the border, about 5 pixels apart when b is 41.
        const double d = b * i / 8.0;
        p.drawRect(whole.adjusted(d, d, -d, -d));
      }
      p.setPen(QPen(QColor(0x4a, 0x2d, 0x18), size / 128.0));
      p.drawRect(inner);
      break;
    }
    case Style::Gold: {
      QLinearGradient shine(whole.topLeft(), whole.bottomRight());
      shine.setColorAt(0, QColor(0xf6, 0xe2, 0x7a));
      shine.setColorAt(0.45, QColor(0xc9, 0x9a, 0x2e));
      shine.setColorAt(0.55, QColor(0xf3, 0xd6, 0x6b));
      shine.setColorAt(1, QColor(0x9c, 0x70, 0x1c));
      p.fillRect(whole, shine);
      p.setPen(QPen(QColor(0x7a, 0x55, 0x12), size / 160.0));
      p.drawRect(whole.adjusted(b / 2, b / 2, -b / 2, -b / 2));
      p.drawRect(inner);
      break;
    }
    case Style::Plum: {
      p.fillRect(whole, QColor(0x7b, 0x3f, 0x8c));
      p.setPen(QPen(QColor(0xff, 0xff, 0xff, 200), size / 200.0));
      p.drawRect(whole.adjusted(b * 0.3, b * 0.3, -b * 0.3, -b * 0.3));
      break;
    }
    case Style::Dots: {
      p.fillRect(whole, QColor(0xff, 0xf4, 0xe6));
      // A little over two dots fit across the border: b of 41 gives a step of about 18.6 and a
      // radius of about 5.2.
      const double step = b / 2.2;
      p.setPen(Qt::NoPen);
      const QColor dots[] = {QColor(0xe8, 0x6a, 0x8d), QColor(0x5c, 0xb8, 0xb2), QColor(0xf2, 0xb1, 0x34)};
      int n = 0;
      for (double y = step / 2; y < size; y += step)
        for (double x = step / 2; x < size; x += step) {
          // The count runs on from row to row and includes dots the clip hides.
          p.setBrush(dots[(n++) % 3]);
          p.drawEllipse(QPointF(x, y), step * 0.28, step * 0.28);
        }
      break;
    }
    case Style::Stitched: {
      p.fillRect(whole, QColor(0x4f, 0x7c, 0x6a));
      QPen stitch(QColor(0xf8, 0xf1, 0xe0), size / 170.0, Qt::DashLine);
      p.setPen(stitch);
      p.drawRect(whole.adjusted(b / 2, b / 2, -b / 2, -b / 2));
      break;
    }
  }
  p.end();
  return out.convertToFormat(QImage::Format_RGBA8888);
}

}  // namespace app
