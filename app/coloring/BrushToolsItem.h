#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "app/coloring/BrushToolsController.h"
#include "engine/core/Component.h"

namespace app {

class BrushToolsController;

// One tool button of the tool bar. A tap highlights it: its child item named "Selection" is
// shown and every other tool's is hidden.
class BrushToolsItem : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  // The tool's button; the item this component is declared in when not set.
  Q_PROPERTY(QQuickItem* btn MEMBER btn NOTIFY changed)

 public:
  using Component::Component;

  Q_INVOKABLE virtual void Clicked();
  Q_INVOKABLE virtual void ForceClick();

  BrushToolsController* Controller() const { return brushToolsController; }
  QQuickItem* Button() const;
  void SetSelectionActive(bool active);
  bool IsSelectionActive() const { return selectionActive; }

  // The tool item declared beside `object` on the same button, if any.
  static BrushToolsItem* Beside(QObject* object);

 signals:
  void changed();

 protected:
  void Awake() override;
  void Highlight();

 private:
  QQuickItem* Selection() const;

  QPointer<QQuickItem> btn;
  QPointer<BrushToolsController> brushToolsController;
  bool selectionActive = false;
};

// A tool whose tap does not highlight it (an action rather than a brush); it is highlighted only
// when asked to by ForceClick.
class BrushToolsItemCustom : public app::BrushToolsItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  using BrushToolsItem::BrushToolsItem;
  void Clicked() override {}
};

}  // namespace app
