/*
 * Waits in a routine begun at start, then sets the mask by property name; a camera destroyed
 * meanwhile reads as null through the QPointer and is skipped.
 */
#include "app/core/CameraActivityDelayer.h"

#include <QVariant>

#include "engine/core/Log.h"

namespace app {

void CameraActivityDelayer::Start() { (void)StartRoutine(ApplyMaskLater()); }

engine::Routine CameraActivityDelayer::ApplyMaskLater() {
  co_await engine::Seconds{DelaySeconds};
  if (!cam) co_return;
  if (!cam->setProperty("cullingMask", QVariant(afterLayermask)))
    engine::Log::Warning(QStringLiteral("CameraActivityDelayer: %1 has no cullingMask").arg(cam->objectName()));
}

}  // namespace app
