#pragma once

#include "engine/core/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QWindow>

namespace app {

// A button that switches the window between full screen and its normal size.
class FullScreenButtonController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* button MEMBER button)
  Q_PROPERTY(bool fullScreen READ IsFullScreen NOTIFY fullScreenChanged)

 public:
  using Component::Component;

  bool IsFullScreen() const;
  Q_INVOKABLE void Clicked();

 signals:
  void fullScreenChanged();

 protected:
  void Awake() override;
  void Start() override;

 private:
  QWindow* Window() const;
  void Watch();

  QPointer<QQuickItem> button;
  QPointer<QWindow> watched;
};

}  // namespace app
