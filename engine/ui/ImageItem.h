#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QUrl>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine::ui {

// A picture drawn from memory: a sprite (part of a texture with a pivot) or a whole texture with a
// rectangle of it in normalised coordinates. Drawn stretched over the item, or with its aspect kept
// and placed by the sprite's pivot ((0.5, 0.5) centred). `source` loads a file or resource instead.
class ImageItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(SpriteImage)
  Q_PROPERTY(bool preserveAspect READ PreserveAspect WRITE SetPreserveAspect NOTIFY changed)
  Q_PROPERTY(QColor color READ Tint WRITE SetTint NOTIFY changed)
  Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY changed)
  Q_PROPERTY(bool hasPicture READ HasPicture NOTIFY changed)

 public:
  explicit ImageItem(QQuickItem* parent = nullptr);

  void SetSprite(const engine::Sprite& sprite);
  const engine::Sprite& GetSprite() const { return sprite; }
  void SetTexture(const engine::Texture& texture);
  const engine::Texture& GetTexture() const { return texture; }
  // For a texture: the part shown, (0, 0, 1, 1) the whole of it, measured from its bottom-left.
  void SetUvRect(const QRectF& rect);
  QRectF UvRect() const { return uvRect; }

  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool keep);
  QColor Tint() const { return tint; }
  void SetTint(const QColor& colour);
  QUrl Source() const { return source; }
  void SetSource(const QUrl& url);
  bool HasPicture() const { return !picture.isNull(); }
  // Where the picture lands inside the item, in item coordinates.
  QRectF PaintedRect() const;

  void paint(QPainter* painter) override;
  // What paint() draws for a picture shown at `devicePixels`: a larger picture reduced to exactly
  // that size with an area filter, so that thin lines stay whole; a smaller one as it is.
  QImage ShownAt(const QSize& devicePixels);

 signals:
  void changed();

 private:
  void Rebuild();

  engine::Sprite sprite;
  engine::Texture texture;
  QRectF uvRect{0, 0, 1, 1};
  QUrl source;
  QImage picture;
  QImage shown;  // the picture reduced for the size it was last painted at
  qint64 shownFrom = 0;  // the cache key of the picture `shown` was made from
  QPointF pivot{0.5, 0.5};
  bool smooth = true;
  bool preserveAspect = false;
  QColor tint = Qt::white;
};

}  // namespace engine::ui
