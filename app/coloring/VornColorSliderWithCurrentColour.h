#pragma once

#include <QPointer>
#include <QQuickItem>

#include "app/coloring/LineConfig.h"
#include "engine/core/Component.h"

namespace app {


// The shade slider's look: its bar runs from the current hue and saturation at lightness 0.1 to
// the same at lightness 0.9, and its background shows the current colour.
class VornColorSliderWithCurrentColour : public engine::Component {
  Q_OBJECT
  Q_PROPERTY(app::LineConfig* currentLineConfig MEMBER currentLineConfig NOTIFY changed)
  // The two-colour effect on the bar: an object with `lowerColor` and `upperColor`; optional.
  Q_PROPERTY(QObject* gradient MEMBER gradient NOTIFY changed)
  // Any item with a `color` property.
  Q_PROPERTY(QObject* sliderBgImage MEMBER sliderBgImage NOTIFY changed)

 public:
  using Component::Component;

  static constexpr double LowerLightness = 0.1;
  static constexpr double UpperLightness = 0.9;

  Q_INVOKABLE void SetAccurateColour();

 signals:
  void changed();

 protected:
  void Awake() override;

 private:
  QPointer<LineConfig> currentLineConfig;
  QPointer<QObject> gradient;
  QPointer<QObject> sliderBgImage;
};

}  // namespace app
