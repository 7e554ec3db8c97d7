#pragma once

#include <functional>

#include "engine/ui/ItemRef.h"

namespace engine::ui {

// A slider whose value reads from 0 to 1 whatever range the item itself uses.
class SliderRef : public ItemRef {
 public:
  SliderRef() = default;
  explicit SliderRef(QObject* item);

  double Value() const;
  // Clamped to 0..1.
  void SetValue(double value) const;
  void OnValueChanged(QObject* context, std::function<void(double)> handler) const;
};

}  // namespace engine::ui
