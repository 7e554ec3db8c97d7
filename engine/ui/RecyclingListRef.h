#pragma once

#include <QPointF>
#include <functional>

#include "engine/ui/ItemRef.h"

namespace engine::ui {

class RecyclingModel;

// A recycling list: a ListView or GridView with `reuseItems: true` whose delegate is a
// `ScrollCell`. The facade gives the view a RecyclingModel when it has none.
class RecyclingListRef : public ItemRef {
 public:
  RecyclingListRef() = default;
  explicit RecyclingListRef(QObject* view);

  // N rows, refilled from the top.
  void Reset(int rows) const;
  // N rows, keeping the scroll position and the cells already bound.
  void Extend(int rows) const;
  void Clear() const;
  int Count() const;
  // The view's normalised position (see ScrollRef).
  QPointF NormalizedPosition() const;
  void SetVerticalPosition(double value) const;
  void SetHorizontalPosition(double value) const;
  void OnValueChanged(QObject* context, std::function<void(QPointF)> handler) const;
  // Lays the cells out now instead of at the next frame.
  void ForceLayout() const;
  RecyclingModel* Model() const;
};

}  // namespace engine::ui
