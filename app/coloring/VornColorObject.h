#pragma once

#include <QPointF>
#include <QString>

#include "app/coloring/ColorObject.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"

namespace app {

// A palette whose swatches are read from the resources each time it is enabled: a gradient
// palette from "Inkmoor/Gradients/<name>", a pattern palette from "Inkmoor/PatternThumbs/<name>"
// with the shared tile "Inkmoor/BasePatterns/<baseTextureName>"; a solid palette keeps its own.
class VornColorObject : public ColorObject {
  Q_OBJECT
  Q_PROPERTY(ColorObjectType objectType MEMBER objectType NOTIFY changed)
  Q_PROPERTY(QString baseTextureName MEMBER baseTextureName NOTIFY changed)
  Q_PROPERTY(QPointF pixelToReadColor MEMBER pixelToReadColor NOTIFY changed)

 public:
  enum ColorObjectType { Texture = 0, Gradient = 1, Solid = 2 };
  Q_ENUM(ColorObjectType)

  static inline const QString GradientsFolder = QStringLiteral("Inkmoor/Gradients/");
  static inline const QString PatternThumbsFolder = QStringLiteral("Inkmoor/PatternThumbs/");
  static inline const QString BasePatternsFolder = QStringLiteral("Inkmoor/BasePatterns/");
  // How bright a pattern swatch's colour is made, whatever the thumbnail's own brightness.
  static constexpr float PatternBrightness = 0.9f;

  explicit VornColorObject(QObject* parent = nullptr);

  ColorObjectType objectType = Solid;
  // Settings of the palette editor, kept so the palette data round-trip; the app never reads them.
  QString prepender;
  QString nameCheck;
  QString baseTextureName;
  QPointF pixelToReadColor;

  void Enable() override;

  // The gradient a thumbnail stands for: its colours at x = 10, width / 2 and width - 10 on the
  // middle row, at times 0, 0.5 and 1, fully opaque.
  static ColorGradient GradientFromThumbnail(const engine::Texture& thumbnail);
  // A pattern pixel rescaled so that the mean of red, green and blue is 0.9; black becomes grey
  // 0.9. Alpha is kept. Channels that the rescaling lifts past 1 are held at 1.
  static engine::Color PatternSwatchColor(const engine::Color& pixel);
  // The base tile multiplied by a swatch colour: what a pattern fill paints.
  static engine::Texture TintedTile(const engine::Texture& base, const QColor& color);

 private:
  void LoadGradients();
  void LoadPatterns();
};

}  // namespace app
