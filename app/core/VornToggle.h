#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

// A check-mark toggle: shows or hides its check mark on request.
class VornToggle : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* CheckMark READ GetCheckMark WRITE SetCheckMark)

 public:
  using Component::Component;

  QQuickItem* GetCheckMark() const { return checkMark; }
  void SetCheckMark(QQuickItem* item) { checkMark = item; }

  Q_INVOKABLE void ToggleCheckmark(bool show);

 private:
  QPointer<QQuickItem> checkMark;
};

}  // namespace app
