/*
 * Keeps weak pointers to the tool items that register themselves and passes the highlight between
 * them. FindAbove is how an item finds its controller in the first place.
 */
#include "app/coloring/BrushToolsController.h"

#include <QQuickItem>

#include "app/coloring/BrushToolsItem.h"

namespace app {

bool BrushToolsController::RegisterBrushToolsItem(BrushToolsItem* item) {
  // Destroyed items leave null pointers behind; they are dropped at the next registration, and
  // until then the loops below skip them.
  brushToolsItem.removeAll(nullptr);
  if (!item || brushToolsItem.contains(item)) return false;
  brushToolsItem.append(item);
  return true;
}

void BrushToolsController::HighlightBrushToolsItem(BrushToolsItem* item) {
  // One pass both shows the new choice and hides the old one. A null or unregistered item matches
  // none, so every tool ends up unhighlighted.
  for (const auto& registered : brushToolsItem)
    if (registered) registered->SetSelectionActive(registered == item);
}

void BrushToolsController::UnselectAll() {
  for (const auto& registered : brushToolsItem)
    if (registered) registered->SetSelectionActive(false);
}

QList<BrushToolsItem*> BrushToolsController::Items() const {
  QList<BrushToolsItem*> items;
  for (const auto& registered : brushToolsItem)
    if (registered) items.append(registered);
  return items;
}

// Climbs from the object's parent and looks only at direct children on each level, so the nearest
// controller wins over one further out.
BrushToolsController* BrushToolsController::FindAbove(QObject* object) {
  const auto direct = [](QObject* node) {
    return node->findChild<BrushToolsController*>(QString(), Qt::FindDirectChildrenOnly);
  };
  for (QObject* node = object ? object->parent() : nullptr; node; node = node->parent())
    if (auto* found = direct(node)) return found;
  // Items made from templates can have a visual parent that is not their QObject parent.
  auto* component = qobject_cast<engine::Component*>(object);
  for (QQuickItem* item = component ? component->HostItem() : nullptr; item; item = item->parentItem())
    if (auto* found = direct(item)) return found;
  return nullptr;
}

}  // namespace app
