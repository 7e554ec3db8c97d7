#pragma once

#include "app/coloring/DrawingCanvas.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRect>
#include <optional>

namespace app {


// The drawing canvas on screen: the colour layer over white under the line art, drawn at the
// item's own resolution, scaled by `zoom` around the item's centre and moved by `pan`. Only the
// rectangles a fill or stroke changed are repainted and uploaded; the magnifier's loupe is drawn
// above the finger while it is held. A tap fills when the finger lifts without having moved, so
// that a drag that pans and a pinch leave no paint; a swipe or an eraser stroke starts once the
// finger moves. `CancelPointer` (a pinch began) drops what the finger had started.
class CanvasItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(app::DrawingCanvas* canvas READ Canvas WRITE SetCanvas NOTIFY canvasChanged)
  Q_PROPERTY(int loupeSize MEMBER loupeSize)
  Q_PROPERTY(double loupeZoom MEMBER loupeZoom)
  Q_PROPERTY(double zoom READ Zoom WRITE SetZoom NOTIFY viewChanged)
  Q_PROPERTY(QPointF pan READ Pan WRITE SetPan NOTIFY viewChanged)

 public:
  explicit CanvasItem(QQuickItem* parent = nullptr);

  DrawingCanvas* Canvas() const { return canvas; }
  void SetCanvas(DrawingCanvas* canvas);

  double Zoom() const { return zoom; }
  void SetZoom(double value);
  QPointF Pan() const { return pan; }
  void SetPan(QPointF value);

  void paint(QPainter* painter) override;

  // Item coordinates (as shown, zoom and pan included) to canvas space and back.
  QPointF ToCanvas(QPointF itemPoint) const;
  QRectF ToItem(QRect layerRect) const;

  // Forgets the tap in progress and ends a stroke in progress where it is.
  Q_INVOKABLE void CancelPointer();

 signals:
  void canvasChanged();
  void viewChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void LayerChanged(QRect rect);
  void PageChanged();
  void MagnifierChanged();
  QRectF LoupeRect() const;
  // The page as laid out at zoom 1 to the page as shown, and back.
  QPointF Shown(QPointF pagePoint) const;
  QPointF Unzoomed(QPointF shownPoint) const;
  bool DrawsWhileDragging() const;
  void StartStroke();

  QPointer<DrawingCanvas> canvas;
  QMetaObject::Connection layerConnection, pageConnection, magnifierConnection;
  QRectF shownLoupe;
  // The loupe's edge on screen (logical pixels) and its enlargement of the page as shown.
  int loupeSize = 170;
  double loupeZoom = 3;
  double zoom = 1;
  QPointF pan;
  // The press not yet handed to the canvas, and whether the canvas is following the finger.
  std::optional<QPointF> pendingPress;
  bool following = false;
  QPointF lastPoint;
};

}  // namespace app
