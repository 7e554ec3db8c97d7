#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>

#include "app/sharing/ArtworkEffect.h"

namespace app {

// Light falling off towards the artwork's edges: the corners drawn towards `color` (dark for a
// vignette, white for a soft glow), starting at `radius` of the way from the centre to a corner.
class VignetteEffect : public app::ArtworkEffect {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double strength MEMBER strength)
  Q_PROPERTY(double radius MEMBER radius)
  Q_PROPERTY(double softness MEMBER softness)
  Q_PROPERTY(QColor color MEMBER color)

 public:
  Q_INVOKABLE explicit VignetteEffect(QObject* parent = nullptr);

  Filter MakeFilter() const override;

  double strength = 0.6;
  double radius = 0.45;
  double softness = 0.55;
  QColor color = Qt::black;
};

}  // namespace app
