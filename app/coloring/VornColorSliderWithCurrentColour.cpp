#include "app/coloring/VornColorSliderWithCurrentColour.h"

#include "app/coloring/LineConfig.h"

namespace app {

void VornColorSliderWithCurrentColour::Awake() {
  SetAccurateColour();
  // A bar made once would keep the hue of the colour the screen opened with; following the
  // line settings keeps it the hue of the swatch being shaded.
  if (currentLineConfig)
    connect(currentLineConfig, &LineConfig::colorChanged, this, &VornColorSliderWithCurrentColour::SetAccurateColour);
}

void VornColorSliderWithCurrentColour::SetAccurateColour() {
  if (!currentLineConfig) return;
  const double h = currentLineConfig->Hue();
  const double s = currentLineConfig->Saturation();
  lowerColor = LineConfig::HslToRgb(h, s, LowerLightness);
  upperColor = LineConfig::HslToRgb(h, s, UpperLightness);
  emit changed();
}

}  // namespace app
