#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

// An image that shows while its toggle is off and hides while it is on (the "off" face of a
// two-faced toggle). `image` is the item it sits on unless set.
class InvertedToggle : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* image READ GetImage WRITE SetImage)

 public:
  using Component::Component;

  QQuickItem* GetImage() const { return image; }
  void SetImage(QQuickItem* item) { image = item; }

  Q_INVOKABLE void ToggleObject(bool isEnabled);

 private:
  QPointer<QQuickItem> image;
};

}  // namespace app
