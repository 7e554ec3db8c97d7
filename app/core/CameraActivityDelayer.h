#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "engine/core/Component.h"

namespace app {

// Lets a view render its first frames with the mask it was made with, then switches it to
// `afterLayermask` 0.2 s after start, so heavy layers join once the scene is already on screen.
// `cam` is any object with an integer `cullingMask` property.
class CameraActivityDelayer : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* cam READ Cam WRITE SetCam)
  Q_PROPERTY(int afterLayermask MEMBER afterLayermask)

 public:
  using Component::Component;

  static constexpr double DelaySeconds = 0.2;

  QObject* Cam() const { return cam; }
  void SetCam(QObject* value) { cam = value; }

 protected:
  void Start() override;

 private:
  engine::Routine ApplyMaskLater();

  QPointer<QObject> cam;
  int afterLayermask = 0;
};

}  // namespace app
