#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

// Scrolls the view it sits on so that `_element` comes into view when the view starts.
class ScrollRectGetLast : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* _element READ GetElement WRITE SetElement)

 public:
  using Component::Component;

  QQuickItem* GetElement() const { return element; }
  void SetElement(QQuickItem* item) { element = item; }

  // The vertical position to scroll to: (element's y / content's y) + 1, both measured upwards
  // from the top of the view as scroll views count them, kept within 0 to 1.
  static double PositionFor(double elementY, double contentY);

 protected:
  void Start() override;

 private:
  QPointer<QQuickItem> element;
};

}  // namespace app
