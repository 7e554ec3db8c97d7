#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "engine/core/Component.h"

namespace app {

// Puts a notice in place of the sign-in forms when the user is already signed in, naming the
// account and where to sign out.
class SignInUIStateManager : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* userNameLine MEMBER userNameLine)
  Q_PROPERTY(QQuickItem* allSignInThings MEMBER allSignInThings)

 public:
  using Component::Component;

  // The notice's markup for `username` (escaped: the name is the user's own text).
  static QString Notice(const QString& username);

  Q_INVOKABLE void AnimatedIn();

 private:
  QPointer<QQuickItem> userNameLine;
  QPointer<QQuickItem> allSignInThings;
};

}  // namespace app
