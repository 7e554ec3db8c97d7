#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

// Sits on a sign-in button elsewhere in the menus: while a user is signed in the button takes no
// taps and its visuals (`group`) are faded out; signed out, it is back. Checked when enabled and
// on every event of the bus.
class HideButtonIfSignedIn : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* group MEMBER group)

 public:
  using Component::Component;

  Q_INVOKABLE void CheckStatus();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  QPointer<QQuickItem> group;
};

}  // namespace app
