/*
 * Reports to a parent EffectLayer when the effect is enabled, disabled or destroyed; under any
 * other parent these hooks do nothing.
 */
#include "app/sharing/ArtworkEffect.h"

#include "app/sharing/EffectLayer.h"

namespace app {

void ArtworkEffect::OnEnable() {
  if (auto* layer = qobject_cast<EffectLayer*>(parent())) layer->Use(this);
}

void ArtworkEffect::OnDisable() {
  if (auto* layer = qobject_cast<EffectLayer*>(parent())) layer->Drop(this);
}

void ArtworkEffect::OnDestroy() {
  if (auto* layer = qobject_cast<EffectLayer*>(parent())) layer->Drop(this);
}

}  // namespace app
