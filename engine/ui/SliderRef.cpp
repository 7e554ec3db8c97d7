/*
 * Maps a slider's own range onto 0 to 1 in both directions and reports changes on that same scale.
 */
#include "engine/ui/SliderRef.h"

#include <algorithm>

namespace engine::ui {

SliderRef::SliderRef(QObject* item) : ItemRef(item, "SliderRef", {"value", "from", "to"}) {}

double SliderRef::Value() const {
  if (!object) return 0;
  const double from = Get("from").toDouble();
  const double to = Get("to").toDouble();
  // An empty range reads as 0 instead of dividing by zero. With from 10, to 30 and value 15 the
  // result is 5 / 20 = 0.25.
  return to == from ? 0 : std::clamp((Get("value").toDouble() - from) / (to - from), 0.0, 1.0);
}

void SliderRef::SetValue(double value) const {
  if (!object) return;
  const double from = Get("from").toDouble();
  const double to = Get("to").toDouble();
  Set("value", from + (to - from) * std::clamp(value, 0.0, 1.0));
}

void SliderRef::OnValueChanged(QObject* context, std::function<void(double)> handler) const {
  SliderRef self(*this);
  OnSignal("valueChanged", context, [self, handler] {
    if (self) handler(self.Value());
  });
}

}  // namespace engine::ui
