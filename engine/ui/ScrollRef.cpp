/*
 * Translates between a scrolling item's content offset and a position from 0 to 1. The scrollable
 * range is content size minus view size, offsets count from the item's origin, and the vertical
 * axis is flipped so that 1 is the top. The setters apply the getters' formula in reverse.
 */
#include "engine/ui/ScrollRef.h"

#include <QMetaObject>
#include <algorithm>

namespace engine::ui {

ScrollRef::ScrollRef(QObject* item)
    : ItemRef(item, "ScrollRef", {"contentX", "contentY", "contentWidth", "contentHeight", "originX", "originY"}) {}

double ScrollRef::HorizontalPosition() const {
  QQuickItem* view = Item();
  if (!view) return 0;
  const double range = Get("contentWidth").toDouble() - view->width();
  if (range <= 0) return 0;
  // A list view can move its origin away from 0, hence the subtraction; overshoot past an end is
  // clamped.
  return std::clamp((Get("contentX").toDouble() - Get("originX").toDouble()) / range, 0.0, 1.0);
}

double ScrollRef::VerticalPosition() const {
  QQuickItem* view = Item();
  if (!view) return 1;
  const double range = Get("contentHeight").toDouble() - view->height();
  if (range <= 0) return 1;
  // With content 1000 high, a view of 400 and origin 0, contentY 150 gives 1 - 150 / 600 = 0.75.
  return std::clamp(1 - (Get("contentY").toDouble() - Get("originY").toDouble()) / range, 0.0, 1.0);
}

bool ScrollRef::CanScrollHorizontally() const {
  QQuickItem* view = Item();
  return view && Get("contentWidth").toDouble() > view->width();
}

void ScrollRef::SetHorizontalPosition(double value) const {
  QQuickItem* view = Item();
  if (!view) return;
  const double range = std::max(0.0, Get("contentWidth").toDouble() - view->width());
  Set("contentX", Get("originX").toDouble() + range * std::clamp(value, 0.0, 1.0));
}

void ScrollRef::SetVerticalPosition(double value) const {
  QQuickItem* view = Item();
  if (!view) return;
  // Content smaller than the view gives range 0, so whatever the value it lands on the origin.
  const double range = std::max(0.0, Get("contentHeight").toDouble() - view->height());
  Set("contentY", Get("originY").toDouble() + range * (1 - std::clamp(value, 0.0, 1.0)));
}

void ScrollRef::StopMovement() const {
  if (object) QMetaObject::invokeMethod(object, "cancelFlick");
}

void ScrollRef::OnValueChanged(QObject* context, std::function<void(QPointF)> handler) const {
  ScrollRef self(*this);
  auto fire = [self, handler] {
    if (self) handler(self.NormalizedPosition());
  };
  OnSignal("contentXChanged", context, fire);
  OnSignal("contentYChanged", context, fire);
}

QQuickItem* ScrollRef::Content() const {
  return qobject_cast<QQuickItem*>(Get("contentItem").value<QObject*>());
}

}  // namespace engine::ui
