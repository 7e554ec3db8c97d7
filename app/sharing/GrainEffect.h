#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/sharing/ArtworkEffect.h"

namespace app {

// A surface under the colours: the fibres of paper or the weave of canvas, darkening the colours
// a little where the surface dips. Sizes are parts of the picture's width, so the surface looks
// the same on the screen and in the captured picture.
class GrainEffect : public app::ArtworkEffect {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Surface surface MEMBER surface)
  Q_PROPERTY(double amount MEMBER amount)
  // The size of one grain or thread as a part of the picture's width.
  Q_PROPERTY(double scale MEMBER scale)

 public:
  enum class Surface { Paper, Canvas };
  Q_ENUM(Surface)

  Q_INVOKABLE explicit GrainEffect(QObject* parent = nullptr);

  Filter MakeFilter() const override;

  Surface surface = Surface::Paper;
  double amount = 0.18;
  double scale = 0.004;
};

}  // namespace app
