#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "engine/core/Component.h"

namespace app {

// Makes a layout element at least as wide as the screen, so a horizontal pager shows one whole
// page per screen.
class VornPrefferedSizeFitter : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* element READ GetElement WRITE SetElement)

 public:
  using Component::Component;

  QObject* GetElement() const { return element; }
  void SetElement(QObject* item) { element = item; }

 protected:
  void Awake() override;

 private:
  QPointer<QObject> element;
};

}  // namespace app
