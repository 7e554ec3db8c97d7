/*
 * On waking, a tool connects to its button and registers with the nearest controller. A tap then
 * runs from Clicked through Highlight to the controller, which calls SetSelectionActive back on
 * each registered tool.
 */
#include "app/coloring/BrushToolsItem.h"

#include "app/coloring/BrushToolsController.h"

namespace app {

void BrushToolsItem::Awake() {
  if (QQuickItem* button = Button()) {
    // The button may be a plain item without this signal, which is then not connected. Clicked is
    // virtual, so an override also decides what the tap does.
    if (button->metaObject()->indexOfSignal("clicked()") >= 0)
      connect(button, SIGNAL(clicked()), this, SLOT(Clicked()));
  }
  brushToolsController = BrushToolsController::FindAbove(this);
  if (brushToolsController) brushToolsController->RegisterBrushToolsItem(this);
}

QQuickItem* BrushToolsItem::Button() const { return btn ? btn.data() : HostItem(); }

void BrushToolsItem::Clicked() { Highlight(); }

void BrushToolsItem::ForceClick() { Highlight(); }

void BrushToolsItem::Highlight() {
  if (brushToolsController) brushToolsController->HighlightBrushToolsItem(this);
}

QQuickItem* BrushToolsItem::Selection() const {
  QQuickItem* button = Button();
  return button ? button->findChild<QQuickItem*>(QStringLiteral("Selection")) : nullptr;
}

void BrushToolsItem::SetSelectionActive(bool active) {
  // The state is kept even when the button has no "Selection" child to show it.
  selectionActive = active;
  if (QQuickItem* selection = Selection()) selection->setVisible(active);
}

BrushToolsItem* BrushToolsItem::Beside(QObject* object) {
  QObject* host = object ? object->parent() : nullptr;
  return host ? host->findChild<BrushToolsItem*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace app
