#pragma once

#include "app/coloring/DrawingCanvas.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRect>

namespace app {


// The drawing canvas on screen: the colour layer over white under the line art, drawn at the
// item's own resolution. Only the rectangles a fill or stroke changed are repainted
// and uploaded; the magnifier's loupe is drawn above the finger while it is held.
class CanvasItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(app::DrawingCanvas* canvas READ Canvas WRITE SetCanvas NOTIFY canvasChanged)
  Q_PROPERTY(int loupeSize MEMBER loupeSize)
  Q_PROPERTY(double loupeZoom MEMBER loupeZoom)

 public:
  explicit CanvasItem(QQuickItem* parent = nullptr);

  DrawingCanvas* Canvas() const { return canvas; }
  void SetCanvas(DrawingCanvas* canvas);

  void paint(QPainter* painter) override;

  // Item coordinates to canvas space and back.
  QPointF ToCanvas(QPointF itemPoint) const;
  QRectF ToItem(QRect layerRect) const;

 signals:
  void canvasChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void LayerChanged(QRect rect);
  void PageChanged();
  void MagnifierChanged();
  QRectF LoupeRect() const;

  QPointer<DrawingCanvas> canvas;
  QMetaObject::Connection layerConnection, pageConnection, magnifierConnection;
  QRectF shownLoupe;
  int loupeSize = 240;
  double loupeZoom = 3;
};

}  // namespace app
