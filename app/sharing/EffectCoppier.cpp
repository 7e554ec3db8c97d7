#include "app/sharing/EffectCoppier.h"

#include <QMetaProperty>

#include "app/sharing/SharingController.h"
#include "engine/core/Log.h"

namespace app {

EffectCoppier::EffectCoppier(QObject* parent) : Component(parent) {}

void EffectCoppier::Start() { StartRoutine(WarmUp()); }

// The template rests a moment after the scene starts, as every effect does while the scene
// settles; its copies are not affected.
engine::Routine EffectCoppier::WarmUp() {
  if (!effect) co_return;
  effect->SetEnabled(false);
  co_await engine::Seconds{WarmUpSeconds};
  if (effect) effect->SetEnabled(true);
}

void EffectCoppier::SetEffect(bool on) {
  if (!on) {
    if (!targetComponent) return;
    targetComponent->Destroy();
    targetComponent = nullptr;
    emit appliedChanged();
    return;
  }
  if (targetComponent || !effect || !target) return;
  if (SharingController* sharing = SharingController::instance()) sharing->ResetEffect();
  targetComponent = Copy(*effect, target);
  if (!targetComponent) return;
  targetComponent->Wake();
  emit appliedChanged();
}

ArtworkEffect* EffectCoppier::Copy(const ArtworkEffect& source, QObject* parent) {
  const QMetaObject* type = source.metaObject();
  auto* copy = qobject_cast<ArtworkEffect*>(type->newInstance(Q_ARG(QObject*, parent)));
  if (!copy) {
    engine::Log::Error(QStringLiteral("effect %1 cannot be copied: it has no invokable constructor")
                           .arg(QLatin1String(type->className())));
    return nullptr;
  }
  // Every setting of the effect's own kind; what every component has (its name, its switch)
  // stays the copy's own.
  for (int i = ArtworkEffect::staticMetaObject.propertyOffset(); i < type->propertyCount(); ++i) {
    const QMetaProperty property = type->property(i);
    if (property.isWritable()) property.write(copy, property.read(&source));
  }
  return copy;
}

}  // namespace app
