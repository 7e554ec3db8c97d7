#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "engine/core/Component.h"

namespace app {

// The "ForgotPassword" element's own component, holding its fields. Its Done handler only shows
// the busy indicator; the element's send button goes to VornSignInUpUI, which sends the reset.
class VornForgotPasswordUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* username MEMBER username)
  Q_PROPERTY(QObject* email MEMBER email)
  Q_PROPERTY(QObject* password MEMBER password)

 public:
  using Component::Component;

  Q_INVOKABLE void DoneButtonPressed();

 private:
  QPointer<QObject> username;
  QPointer<QObject> email;
  QPointer<QObject> password;
};

}  // namespace app
