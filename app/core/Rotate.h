#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"

namespace app {

// Turns a picture about its vertical axis at 100 degrees per second from where it started (a
// spinner, a coin). `target` is a Rotation transform about the y axis; without one the item it
// sits on turns in its own plane.
class Rotate : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* target READ GetTarget WRITE SetTarget)

 public:
  using Component::Component;

  static constexpr double DegreesPerSecond = 100;

  QObject* GetTarget() const { return target; }
  void SetTarget(QObject* object) { target = object; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  QObject* Turned() const;
  const char* AngleProperty() const { return target ? "angle" : "rotation"; }

  QPointer<QObject> target;
  double startAngle = 0;
  double turned = 0;
  engine::FrameLoop::KeepAwake turning;  // it turns on every frame while it is shown
};

}  // namespace app
