#include "app/coloring/CanvasItem.h"

#include "app/coloring/DrawingCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace app {

CanvasItem::CanvasItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setFillColor(Qt::white);
  // Painting into an image lets the scene graph upload just the repainted rectangle.
  setRenderTarget(QQuickPaintedItem::Image);
}

void CanvasItem::SetCanvas(DrawingCanvas* value) {
  if (canvas == value) return;
  disconnect(layerConnection);
  disconnect(pageConnection);
  disconnect(magnifierConnection);
  canvas = value;
  if (canvas) {
    layerConnection = connect(canvas, &DrawingCanvas::layerChanged, this, &CanvasItem::LayerChanged);
    pageConnection = connect(canvas, &DrawingCanvas::pageChanged, this, &CanvasItem::PageChanged);
    magnifierConnection = connect(canvas, &DrawingCanvas::magnifierChanged, this, &CanvasItem::MagnifierChanged);
  }
  PageChanged();
  emit canvasChanged();
}

void CanvasItem::PageChanged() {
  // The item's texture stays at the size it is shown at (Qt's default: the item's size in device
  // pixels) rather than the canvas's: a 2048 × 2048 page would otherwise keep 16 MB in the item
  // and as much again in the texture on the graphics side, for detail the screen cannot show.
  update();
}

QRectF CanvasItem::ToItem(QRect layerRect) const {
  if (!canvas || canvas->CanvasSize().isEmpty()) return {};
  const double sx = width() / canvas->CanvasSize().width();
  const double sy = height() / canvas->CanvasSize().height();
  return QRectF(layerRect.x() * sx, layerRect.y() * sy, layerRect.width() * sx, layerRect.height() * sy);
}

QPointF CanvasItem::ToCanvas(QPointF p) const {
  if (!canvas || width() <= 0 || height() <= 0) return {};
  const QSize size = canvas->CanvasSize();
  return {p.x() / width() * size.width() - size.width() / 2.0, size.height() / 2.0 - p.y() / height() * size.height()};
}

void CanvasItem::LayerChanged(QRect rect) {
  // One pixel of margin covers the smoothing of the scaled edges.
  update(ToItem(rect).adjusted(-1, -1, 1, 1).toAlignedRect());
}

QRectF CanvasItem::LoupeRect() const {
  if (!canvas || !canvas->MagnifierPoint()) return {};
  const QSize size = canvas->CanvasSize();
  const QPointF p = *canvas->MagnifierPoint();
  const QPointF item((p.x() + size.width() / 2.0) / size.width() * width(),
                     (size.height() / 2.0 - p.y()) / size.height() * height());
  const double edge = loupeSize * width() / std::max(1, size.width());
  // Above the finger, so the finger does not hide what it magnifies.
  return QRectF(item.x() - edge / 2, item.y() - edge * 1.2, edge, edge);
}

void CanvasItem::MagnifierChanged() {
  const QRectF now = LoupeRect();
  update(shownLoupe.united(now).adjusted(-3, -3, 3, 3).toAlignedRect());
  shownLoupe = now;
}

void CanvasItem::paint(QPainter* painter) {
  if (!canvas || canvas->ColorLayer().isNull()) return;
  const QImage& layer = canvas->ColorLayer();
  const QImage& lines = canvas->OutlineTexture().Image();
  const QRectF target(0, 0, width(), height());
  // Scaled down, a thin line must thin out rather than break into dots.
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->fillRect(target, Qt::white);
  painter->drawImage(target, layer, QRectF(layer.rect()));
  if (!lines.isNull()) {
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->drawImage(target, lines, QRectF(lines.rect()));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (canvas->MagnifierPoint()) {
    const QRectF loupe = LoupeRect();
    const QImage view = canvas->Loupe(*canvas->MagnifierPoint(), loupeSize, loupeZoom);
    QPainterPath circle;
    circle.addEllipse(loupe);
    painter->save();
    painter->setClipPath(circle);
    painter->drawImage(loupe, view);
    painter->restore();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x6b, 0x2d, 0x5c), 2));
    painter->drawEllipse(loupe);
  }
}

void CanvasItem::mousePressEvent(QMouseEvent* event) {
  if (canvas) canvas->PointerDown(ToCanvas(event->position()));
  event->accept();
}

void CanvasItem::mouseMoveEvent(QMouseEvent* event) {
  if (canvas) canvas->PointerMove(ToCanvas(event->position()));
  event->accept();
}

void CanvasItem::mouseReleaseEvent(QMouseEvent* event) {
  if (canvas) canvas->PointerUp(ToCanvas(event->position()));
  event->accept();
}

}  // namespace app
