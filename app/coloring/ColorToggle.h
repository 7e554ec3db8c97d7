#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "app/coloring/ColorCombination.h"
#include "app/coloring/ColorVariation.h"
#include "app/coloring/SwatchImage.h"

namespace app {

class LineConfig;

// A palette swatch on the colouring screen. Set up from a swatch and its kind of colour; switched
// on (by a tap or by the palette), it hands its colour, gradient or pattern to the line settings,
// and every other toggle of the same line settings goes off, so one swatch is selected at a time.
// Each swatch is a stop of the keyboard's Tab order.
class ColorToggle : public app::SwatchImage {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/coloring/LineConfig.h")
  Q_PROPERTY(app::LineConfig* lineConfig READ GetLineConfig WRITE SetLineConfig NOTIFY lineConfigChanged)
  Q_PROPERTY(bool isOn READ IsOn NOTIFY toggled)
  // What a screen reader says for the swatch (SwatchName).
  Q_PROPERTY(QString swatchName READ SwatchNameText NOTIFY swatchChanged)

 public:
  explicit ColorToggle(QQuickItem* parent = nullptr);
  ~ColorToggle() override;

  LineConfig* GetLineConfig() const { return lineConfig; }
  void SetLineConfig(LineConfig* config);

  // Shows the toggle with this swatch; it stays off until switched on.
  void Setup(const ColorCombination& combination, ColorVariation::TYPE type);
  const ColorCombination& Combination() const { return combination; }
  ColorVariation::TYPE Type() const { return type; }

  bool IsOn() const { return on; }
  QString SwatchNameText() const;
  Q_INVOKABLE void SwitchOn();
  void SwitchOff();

 signals:
  void lineConfigChanged();
  void toggled();
  void swatchChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // On the keyboard, Space or Enter switches the swatch on and the arrows go to its neighbours.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ApplyToLineConfig();

  QPointer<LineConfig> lineConfig;
  ColorCombination combination;
  ColorVariation::TYPE type = ColorVariation::NONE;
  bool on = false;
};

}  // namespace app
