#pragma once

#include "app/coloring/DrawingCanvas.h"
#include "engine/core/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace app {

// The redo button: redoes the step last undone, and can be pressed exactly while there is one.
class RedoActiveButtonController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(app::DrawingCanvas* canvas MEMBER canvas)
  Q_PROPERTY(QQuickItem* button MEMBER button)

 public:
  using Component::Component;

 protected:
  void Awake() override;

 private:
  void Follow();

  QPointer<DrawingCanvas> canvas;
  QPointer<QQuickItem> button;
};

}  // namespace app
