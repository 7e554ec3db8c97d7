#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>

#include "engine/core/Component.h"

namespace app {

class BrushToolsItem;

// The colouring screen's tool bar: knows its tool buttons and highlights the chosen one.
class BrushToolsController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/coloring/BrushToolsItem.h")

 public:
  using Component::Component;

  // False when the item is already registered; otherwise it is added after the others.
  bool RegisterBrushToolsItem(BrushToolsItem* item);
  // Shows the "Selection" of `item` and hides every other item's.
  Q_INVOKABLE void HighlightBrushToolsItem(app::BrushToolsItem* item);
  Q_INVOKABLE void UnselectAll();

  QList<BrushToolsItem*> Items() const;

  // The controller an item belongs to: one declared on the item's host or one of its ancestors.
  static BrushToolsController* FindAbove(QObject* object);

 private:
  QList<QPointer<BrushToolsItem>> brushToolsItem;
};

}  // namespace app
