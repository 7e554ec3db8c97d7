/*
 * Keeps a square page fitted to a rectangle. A geometry change only sets `changed` and asks for a
 * frame, so several changes at once cost one Fit() in the next Update().
 */
#include "app/coloring/RectToCanvasPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"

namespace app {

void RectToCanvasPosition::SetRectangle(QQuickItem* item) {
  if (rectangle) disconnect(rectangle, nullptr, this, nullptr);
  rectangle = item;
  if (item) {
    for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged})
      connect(item, signal, this, &RectToCanvasPosition::MarkChanged);
  }
  changed = true;
}

void RectToCanvasPosition::MarkChanged() {
  changed = true;
  if (Loop()) Loop()->RequestFrame();
}

void RectToCanvasPosition::Update() {
  if (changed) Fit();
}

void RectToCanvasPosition::Fit() {
  changed = false;
  if (!rectangle || !page || !page->parentItem()) return;
  // Mapped to the page's parent, since the page's position is relative to it.
  const QRectF area = rectangle->mapRectToItem(page->parentItem(), QRectF(0, 0, rectangle->width(), rectangle->height()))
                          .adjusted(margin, margin, -margin, -margin);
  // A rectangle of 800 by 600 with margin 10 leaves 780 by 580, so the edge is 580; too large a
  // margin gives 0, not a negative size.
  const double edge = std::floor(std::max(0.0, std::min(area.width(), area.height())));
  page->setSize(QSizeF(edge, edge));
  page->setPosition(QPointF(std::round(area.center().x() - edge / 2), std::round(area.center().y() - edge / 2)));
  if (view) view->ResetView();
}

}  // namespace app
