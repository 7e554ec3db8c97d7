/*
 * Adds the turn so far to the angle read once in Start, and holds the frame loop awake from
 * OnEnable to OnDisable.
 */
#include "app/core/Rotate.h"

#include <QQuickItem>
#include <cmath>

#include "engine/core/FrameLoop.h"

namespace app {

QObject* Rotate::Turned() const { return target ? target.data() : static_cast<QObject*>(HostItem()); }

void Rotate::OnEnable() { turning.Hold(Loop()); }

void Rotate::OnDisable() { turning.Release(); }

void Rotate::Start() {
  if (QObject* object = Turned()) startAngle = object->property(AngleProperty()).toDouble();
}

void Rotate::Update() {
  QObject* object = Turned();
  if (!object || !Loop()) return;
  // The remainder keeps the turn below 360: 330 plus 50 degrees becomes 20.
  turned = std::fmod(turned + DegreesPerSecond * Loop()->GetClock().DeltaTime(), 360.0);
  object->setProperty(AngleProperty(), startAngle + turned);
}

}  // namespace app
