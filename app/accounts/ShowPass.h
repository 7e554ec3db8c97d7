#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "engine/core/Component.h"

namespace app {

// The eye button beside a password field: each press shows or masks what was typed.
class ShowPass : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* userPass MEMBER userPass)
  Q_PROPERTY(bool revealed READ IsRevealed NOTIFY revealedChanged)

 public:
  using Component::Component;

  Q_INVOKABLE void ViewPass();
  bool IsRevealed() const { return count != 0; }

 signals:
  void revealedChanged();

 private:
  QPointer<QObject> userPass;
  int count = 0;
};

}  // namespace app
