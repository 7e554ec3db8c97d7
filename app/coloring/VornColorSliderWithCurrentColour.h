#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointer>

#include "app/coloring/LineConfig.h"
#include "engine/core/Component.h"

namespace app {

// The shade slider's look: its bar runs from the current hue and saturation at lightness 0.1
// (`lowerColor`) to the same at lightness 0.9 (`upperColor`); the bar binds to the two.
class VornColorSliderWithCurrentColour : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(app::LineConfig* currentLineConfig MEMBER currentLineConfig NOTIFY changed)
  Q_PROPERTY(QColor lowerColor READ LowerColor NOTIFY changed)
  Q_PROPERTY(QColor upperColor READ UpperColor NOTIFY changed)

 public:
  using Component::Component;

  static constexpr double LowerLightness = 0.1;
  static constexpr double UpperLightness = 0.9;

  Q_INVOKABLE void SetAccurateColour();
  QColor LowerColor() const { return lowerColor; }
  QColor UpperColor() const { return upperColor; }

 signals:
  void changed();

 protected:
  void Awake() override;

 private:
  QPointer<LineConfig> currentLineConfig;
  QColor lowerColor = Qt::black;
  QColor upperColor = Qt::white;
};

}  // namespace app
