#pragma once

#include <QPointF>
#include <functional>

#include "engine/ui/ItemRef.h"

namespace engine::ui {

// A scrolling area (Flickable, ListView, GridView, ScrollView's flickable) in normalised positions:
// horizontally 0 at the left and 1 at the right end, vertically 1 at the top and 0 at the bottom.
// Content no larger than the view reads as 0 horizontally and 1 vertically.
class ScrollRef : public ItemRef {
 public:
  ScrollRef() = default;
  explicit ScrollRef(QObject* item);

  double HorizontalPosition() const;
  double VerticalPosition() const;
  QPointF NormalizedPosition() const { return {HorizontalPosition(), VerticalPosition()}; }
  void SetHorizontalPosition(double value) const;
  void SetVerticalPosition(double value) const;
  // The content is wider than the view, so there is somewhere to scroll to.
  bool CanScrollHorizontally() const;
  void StopMovement() const;
  // Runs whenever the content moves, with the new normalised position.
  void OnValueChanged(QObject* context, std::function<void(QPointF)> handler) const;
  QQuickItem* Content() const;
};

}  // namespace engine::ui
