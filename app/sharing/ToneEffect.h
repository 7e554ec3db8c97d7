#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/sharing/ArtworkEffect.h"

namespace app {

// A change of the artwork's tones: saturation, warmth, a sepia wash, contrast, brightness and a
// faded, lifted black. The scene's filters (mono, sepia, warm, cool, vivid, faded) are this
// effect with different settings.
class ToneEffect : public app::ArtworkEffect {
  Q_OBJECT
  QML_ELEMENT
  // 1 leaves colours as they are, 0 turns them grey, above 1 makes them stronger.
  Q_PROPERTY(double saturation MEMBER saturation)
  // -1 cool (bluer) to 1 warm (redder).
  Q_PROPERTY(double warmth MEMBER warmth)
  // 0 none to 1 all sepia.
  Q_PROPERTY(double sepia MEMBER sepia)
  Q_PROPERTY(double contrast MEMBER contrast)
  // Added to every channel, -1 to 1.
  Q_PROPERTY(double brightness MEMBER brightness)
  // How far the darkest tones are lifted towards white, 0 to 1.
  Q_PROPERTY(double fade MEMBER fade)

 public:
  Q_INVOKABLE explicit ToneEffect(QObject* parent = nullptr);

  Filter MakeFilter() const override;

  double saturation = 1;
  double warmth = 0;
  double sepia = 0;
  double contrast = 1;
  double brightness = 0;
  double fade = 0;
};

}  // namespace app
