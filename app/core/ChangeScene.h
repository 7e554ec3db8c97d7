#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "engine/core/Component.h"

namespace app {

// Lets a button in a scene move to another scene by name.
class ChangeScene : public engine::Component {
  Q_OBJECT
  QML_ELEMENT

 public:
  using Component::Component;

  // The load happens at the end of the frame; an unknown name is logged and changes nothing.
  Q_INVOKABLE void LoadScene(const QString& sceneName);
};

}  // namespace app
