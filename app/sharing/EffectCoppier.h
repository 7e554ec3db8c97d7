#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "app/sharing/ArtworkEffect.h"
#include "engine/core/Component.h"

namespace app {

// Sits on an effect toggle and applies that toggle's effect: turned on, it takes every other
// effect off and puts a copy of its template (`effect`, with every setting) on `target`; turned
// off, it removes its copy. So at most one effect is applied at a time.
class EffectCoppier : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(app::ArtworkEffect* effect MEMBER effect)
  Q_PROPERTY(QObject* target MEMBER target)
  Q_PROPERTY(bool applied READ IsApplied NOTIFY appliedChanged)

 public:
  static constexpr double WarmUpSeconds = 0.5;

  explicit EffectCoppier(QObject* parent = nullptr);

  // Bound to the toggle's value.
  Q_INVOKABLE void SetEffect(bool on);

  bool IsApplied() const { return bool(targetComponent); }

  // A new effect of `source`'s own type under `parent`, with `source`'s settings.
  static ArtworkEffect* Copy(const ArtworkEffect& source, QObject* parent);

 signals:
  void appliedChanged();

 protected:
  void Start() override;

 private:
  engine::Routine WarmUp();

  QPointer<ArtworkEffect> effect;
  QPointer<QObject> target;
  QPointer<ArtworkEffect> targetComponent;
};

}  // namespace app
