/*
 * Holds one picture made from a sprite, a texture or a URL and paints it tinted and scaled. The
 * setters for these three clear the other two and call Rebuild, which makes `picture` and resets
 * the pivot and filter; tint and aspect only ask for a repaint. paint() places the picture with
 * PaintedRect and gets its pixels from ShownAt, which keeps the last reduced copy.
 */
#include "engine/ui/ImageItem.h"

#include <QPainter>

#include "engine/core/Log.h"

namespace engine::ui {

ImageItem::ImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void ImageItem::SetSprite(const engine::Sprite& value) {
  sprite = value;
  texture = {};
  source = QUrl();
  Rebuild();
}

void ImageItem::SetTexture(const engine::Texture& value) {
  texture = value;
  sprite = {};
  source = QUrl();
  Rebuild();
}

void ImageItem::SetUvRect(const QRectF& rect) {
  // Used only while a texture is shown, but kept when the sprite or texture changes, so it applies
  // to the next texture too.
  uvRect = rect;
  Rebuild();
}

void ImageItem::SetPreserveAspect(bool keep) {
  if (keep == preserveAspect) return;
  preserveAspect = keep;
  emit changed();
  update();
}

void ImageItem::SetTint(const QColor& colour) {
  if (colour == tint) return;
  tint = colour;
  emit changed();
  update();
}

void ImageItem::SetSource(const QUrl& url) {
  if (url == source) return;
  sprite = {};
  texture = {};
  source = url;
  Rebuild();
}

void ImageItem::Rebuild() {
  pivot = {0.5, 0.5};
  smooth = true;
  if (!sprite.IsNull()) {
    picture = sprite.ToImage();
    pivot = sprite.Pivot();
    smooth = sprite.GetTexture().Filter() == engine::FilterMode::Bilinear;
  } else if (!texture.IsNull()) {
    const QImage& whole = texture.Image();
    // Negative sizes are turned round and anything outside the texture is cut off. On an image 100
    // by 200, uv (0, 0.75, 0.5, 0.25) has its bottom() at 1, so the cut starts at row 0 and is 50
    // by 50.
    const QRectF uv = uvRect.normalized() & QRectF(0, 0, 1, 1);
    // uv is measured from the bottom; images count rows from the top.
    const QRect cut = QRectF(uv.x() * whole.width(), (1 - uv.bottom()) * whole.height(), uv.width() * whole.width(),
                             uv.height() * whole.height())
                          .toAlignedRect() &
                      whole.rect();
    // The whole texture is shared, not copied: a list cell binding a preview pays no copy.
    picture = cut.isEmpty() ? QImage() : cut == whole.rect() ? whole : whole.copy(cut);
    smooth = texture.Filter() == engine::FilterMode::Bilinear;
  } else if (source.isValid() && !source.isEmpty()) {
    const QString path = source.scheme() == QLatin1String("qrc") ? ':' + source.path()
                         : source.isLocalFile()                  ? source.toLocalFile()
                                                                 : source.toString();
    picture = QImage(path);
    if (picture.isNull()) Log::Warning(QStringLiteral("image \"%1\" could not be read").arg(source.toString()));
  } else {
    picture = {};
  }
  // An empty picture leaves the implicit size of the one before in place.
  if (!picture.isNull()) setImplicitSize(picture.width(), picture.height());
  emit changed();
  update();
}

QRectF ImageItem::PaintedRect() const {
  const QRectF box(0, 0, width(), height());
  if (picture.isNull() || !preserveAspect || picture.width() <= 0 || picture.height() <= 0) return box;
  const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
  // The pivot (measured from the bottom-left) decides where the spare room goes.
  const double x = (box.width() - fitted.width()) * pivot.x();
  // Pivot y counts upwards and item y downwards, hence the 1 - y: with 60 to spare, pivot 0 puts
  // the picture at y 60, on the bottom edge.
  const double y = (box.height() - fitted.height()) * (1 - pivot.y());
  return QRectF(QPointF(x, y), fitted);
}

QImage ImageItem::ShownAt(const QSize& devicePixels) {
  if (picture.isNull() || devicePixels.isEmpty()) return picture;
  if (picture.width() <= devicePixels.width() && picture.height() <= devicePixels.height()) return picture;
  // Drawn with a bilinear filter, a picture several times the size it is shown at skips whole rows
  // of its pixels: a thumbnail's thin lines would break up into dots.
  if (shown.size() != devicePixels || shownFrom != picture.cacheKey()) {
    shown = picture.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The cache key stands for the picture's contents, so a new picture of the same size still
    // gets a new reduction.
    shownFrom = picture.cacheKey();
  }
  return shown;
}

void ImageItem::paint(QPainter* painter) {
  if (picture.isNull()) return;
  const QRectF target = PaintedRect();
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QImage image = ShownAt((target.size() * ratio).toSize());
  painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  if (tint == Qt::white) {
    painter->drawImage(target, image);
    return;
  }
  QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&tinted);
  p.setCompositionMode(QPainter::CompositionMode_Multiply);
  p.fillRect(tinted.rect(), tint);
  // Multiply also colours transparent pixels, so the picture's own alpha is put back by masking
  // with the untinted image.
  p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  p.drawImage(0, 0, image);
  p.end();
  // The mask above drops the tint's alpha, so it is applied here as opacity over the whole
  // picture.
  painter->setOpacity(painter->opacity() * tint.alphaF());
  painter->drawImage(target, tinted);
}

}  // namespace engine::ui
