#pragma once

#include "app/coloring/DrawingCanvas.h"
#include "engine/core/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace app {

// The undo button: undoes the canvas's last step, and with nothing left to undo asks whether to
// return the page to its start image instead.
class UndoActiveButtonController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(app::DrawingCanvas* canvas MEMBER canvas)
  Q_PROPERTY(QQuickItem* button MEMBER button)

 public:
  static inline const QString NoUndoTitle = QStringLiteral("No More Undos Left.\nReset Canvas?");
  static inline const QString NoUndoText = QStringLiteral("No More Undo Left.\nReset Canvas?");

  using Component::Component;

  Q_INVOKABLE void Clicked();

 protected:
  void Awake() override;

 private:
  QPointer<DrawingCanvas> canvas;
  QPointer<QQuickItem> button;
};

}  // namespace app
