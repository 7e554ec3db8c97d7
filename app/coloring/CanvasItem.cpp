#include "app/coloring/CanvasItem.h"

#include "app/coloring/DrawingCanvas.h"
#include "app/coloring/PinchZoom.h"
#include "engine/ui/Input.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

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

void CanvasItem::SetZoom(double value) {
  if (value <= 0 || value == zoom) return;
  zoom = value;
  update();
  emit viewChanged();
}

void CanvasItem::SetPan(QPointF value) {
  if (value == pan) return;
  pan = value;
  update();
  emit viewChanged();
}

QPointF CanvasItem::Shown(QPointF pagePoint) const {
  const QPointF centre(width() / 2, height() / 2);
  return centre + pan + (pagePoint - centre) * zoom;
}

QPointF CanvasItem::Unzoomed(QPointF shownPoint) const {
  const QPointF centre(width() / 2, height() / 2);
  return centre + (shownPoint - centre - pan) / zoom;
}

QRectF CanvasItem::ToItem(QRect layerRect) const {
  if (!canvas || canvas->CanvasSize().isEmpty()) return {};
  const double sx = width() / canvas->CanvasSize().width();
  const double sy = height() / canvas->CanvasSize().height();
  const QPointF topLeft = Shown(QPointF(layerRect.x() * sx, layerRect.y() * sy));
  return QRectF(topLeft, QSizeF(layerRect.width() * sx * zoom, layerRect.height() * sy * zoom));
}

QPointF CanvasItem::ToCanvas(QPointF shown) const {
  if (!canvas || width() <= 0 || height() <= 0) return {};
  const QSize size = canvas->CanvasSize();
  const QPointF p = Unzoomed(shown);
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
  const QPointF item = Shown(QPointF((p.x() + size.width() / 2.0) / size.width() * width(),
                                     (size.height() / 2.0 - p.y()) / size.height() * height()));
  const double edge = std::min<double>(loupeSize, std::min(width(), height()) * 0.6);
  // Above the finger, so the finger does not hide what it magnifies; below it near the top.
  const double above = item.y() - edge * 1.15;
  const double y = above >= 0 ? above : item.y() + edge * 0.15;
  return QRectF(std::clamp(item.x() - edge / 2, 0.0, std::max(0.0, width() - edge)), y, edge, edge);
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
  painter->save();
  const QPointF centre(width() / 2, height() / 2);
  painter->translate(centre + pan);
  painter->scale(zoom, zoom);
  painter->translate(-centre);
  painter->drawImage(target, layer, QRectF(layer.rect()));
  if (!lines.isNull()) {
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->drawImage(target, lines, QRectF(lines.rect()));
  }
  painter->restore();
  if (canvas->MagnifierPoint()) {
    const QRectF loupe = LoupeRect();
    // `loupeZoom` times the page as shown, in as many layer pixels as the loupe covers on screen.
    const double shownScale = width() / std::max(1, canvas->CanvasSize().width()) * zoom;
    const int pixels = std::max(16, int(std::lround(loupe.width() * (window() ? window()->effectiveDevicePixelRatio() : 1.0))));
    const QImage view = canvas->Loupe(*canvas->MagnifierPoint(), pixels, pixels / (loupe.width() / (loupeZoom * shownScale)));
    QPainterPath circle;
    circle.addEllipse(loupe);
    painter->save();
    painter->setClipPath(circle);
    painter->drawImage(loupe, view);
    painter->restore();
    painter->setRenderHint(QPainter::Antialiasing);
    // A crosshair on the exact point under the finger: white under dark, seen on any colour.
    const QPointF c = loupe.center();
    const double arm = loupe.width() * 0.16, gap = 4;
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(0x2b, 0x22, 0x2a), 2.2}}) {
      painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
      painter->drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() - gap, c.y()));
      painter->drawLine(QPointF(c.x() + gap, c.y()), QPointF(c.x() + arm, c.y()));
      painter->drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() - gap));
      painter->drawLine(QPointF(c.x(), c.y() + gap), QPointF(c.x(), c.y() + arm));
    }
    painter->setPen(QPen(Qt::white, 5));
    painter->drawEllipse(loupe.adjusted(1.5, 1.5, -1.5, -1.5));
    painter->setPen(QPen(QColor(0x6b, 0x2d, 0x5c), 2.5));
    painter->drawEllipse(loupe);
  }
}

bool CanvasItem::DrawsWhileDragging() const {
  if (!canvas || !canvas->GetLineConfig()) return false;
  const QString brush = canvas->GetLineConfig()->CurrentBrush();
  return brush == LineConfig::EraserTool || brush.contains(QLatin1String("Swipe"));
}

void CanvasItem::StartStroke() {
  canvas->PointerDown(ToCanvas(*pendingPress));
  pendingPress.reset();
  following = true;
}

void CanvasItem::CancelPointer() {
  pendingPress.reset();
  if (following && canvas) canvas->PointerUp(ToCanvas(lastPoint));
  following = false;
}

void CanvasItem::mousePressEvent(QMouseEvent* event) {
  event->accept();
  CancelPointer();
  if (!canvas) return;
  lastPoint = event->position();
  // The second tap of a double tap on a zoomed page resets the view (PinchZoom) and paints nothing.
  const engine::ui::Input* input = engine::ui::Input::Instance();
  if (input && input->LastTapCount() >= 2 && (zoom != 1 || !pan.isNull())) return;
  if (canvas->GetLineConfig() && canvas->GetLineConfig()->CurrentBrush().contains(LineConfig::Magnifier)) {
    // The loupe shows at once, where the finger is.
    canvas->PointerDown(ToCanvas(lastPoint));
    following = true;
    return;
  }
  pendingPress = lastPoint;
}

void CanvasItem::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!canvas) return;
  lastPoint = event->position();
  if (following) {
    canvas->PointerMove(ToCanvas(lastPoint));
  } else if (pendingPress && DrawsWhileDragging()) {
    const QPointF moved = lastPoint - *pendingPress;
    if (std::hypot(moved.x(), moved.y()) > PinchZoom::TapSlop) {
      StartStroke();
      canvas->PointerMove(ToCanvas(lastPoint));
    }
  }
}

void CanvasItem::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!canvas) return;
  lastPoint = event->position();
  if (following) {
    canvas->PointerUp(ToCanvas(lastPoint));
    following = false;
    return;
  }
  if (!pendingPress) return;
  const QPointF moved = lastPoint - *pendingPress;
  const engine::ui::Input* input = engine::ui::Input::Instance();
  const bool otherFinger = input && std::count_if(input->Touches().begin(), input->Touches().end(), [](const auto& t) {
                                       return t.phase != engine::ui::TouchPhase::Ended &&
                                              t.phase != engine::ui::TouchPhase::Canceled;
                                     }) > 1;
  if (std::hypot(moved.x(), moved.y()) <= PinchZoom::TapSlop && !otherFinger) {
    // The paint goes where the finger came down.
    const QPointF at = *pendingPress;
    StartStroke();
    canvas->PointerUp(ToCanvas(at));
    following = false;
  }
  pendingPress.reset();
}

}  // namespace app
