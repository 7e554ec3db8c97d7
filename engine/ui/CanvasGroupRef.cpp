/*
 * Reads and sets one item's opacity and enabled state directly; Qt Quick carries both down to its
 * children. Without an item, reads give 0 or false and writes do nothing.
 */
#include "engine/ui/CanvasGroupRef.h"

#include <algorithm>

namespace engine::ui {

CanvasGroupRef::CanvasGroupRef(QObject* item) : ItemRef(item, "CanvasGroupRef", {"opacity", "enabled"}) {}

double CanvasGroupRef::Alpha() const {
  QQuickItem* item = Item();
  return item ? item->opacity() : 0;
}

void CanvasGroupRef::SetAlpha(double alpha) const {
  if (QQuickItem* item = Item()) item->setOpacity(std::clamp(alpha, 0.0, 1.0));
}

bool CanvasGroupRef::IsInteractable() const {
  QQuickItem* item = Item();
  return item && item->isEnabled();
}

void CanvasGroupRef::SetInteractable(bool interactable) const {
  if (QQuickItem* item = Item()) item->setEnabled(interactable);
}

}  // namespace engine::ui
