#pragma once

#include "app/coloring/ColorGradient.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

namespace app {

// The canvas's line settings: the current brush and paint that every tool reads, the shade and
// eraser-size sliders, and which tool panels the current brush wants shown. Palettes and brush
// buttons write it; the canvas and the tap-to-colour memory read it.
class LineConfig : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString currentBrush READ CurrentBrush WRITE SetCurrentBrush NOTIFY brushChanged)
  Q_PROPERTY(QColor currentColor READ CurrentColor WRITE SetCurrentColor NOTIFY colorChanged)
  Q_PROPERTY(double shade READ Shade WRITE SetShade NOTIFY colorChanged)
  Q_PROPERTY(double eraserSize READ EraserSize WRITE SetEraserSize NOTIFY eraserSizeChanged)
  Q_PROPERTY(bool shadeSliderVisible READ ShadeSliderVisible NOTIFY panelsChanged)
  Q_PROPERTY(bool eraserSliderVisible READ EraserSliderVisible NOTIFY panelsChanged)
  Q_PROPERTY(bool recentPaletteVisible READ RecentPaletteVisible WRITE SetRecentPaletteVisible NOTIFY panelsChanged)

 public:
  static inline const QString ColoringFill = QStringLiteral("Coloring Fill");
  static inline const QString GradientFill = QStringLiteral("Gradient Fill");
  static inline const QString TextureFill = QStringLiteral("Texture Fill");
  static inline const QString SwipeFillSolidColor = QStringLiteral("Swipe Fill Solid Color");
  static inline const QString SwipeFillGradient = QStringLiteral("Swipe Fill Gradient");
  static inline const QString EraserTool = QStringLiteral("Eraser Tool");
  static inline const QString Magnifier = QStringLiteral("Magnifier");

  // Eraser radius in canvas pixels at the two ends of the eraser-size slider.
  static constexpr double MinimumEraserRadius = 4;
  static constexpr double MaximumEraserRadius = 96;

  explicit LineConfig(QObject* parent = nullptr);

  QString CurrentBrush() const { return currentBrush; }
  // Sets the brush and the tool panels it wants (eraser: eraser slider, no shade slider, no
  // recent palette; the solid fills: the shade slider; other fills: neither; any other brush:
  // the shade slider unless it is a magnifier), then raises colour-changed.
  Q_INVOKABLE void SetCurrentBrush(const QString& brush);

  QColor CurrentColor() const { return currentColor; }
  // Sets the colour and its hue-saturation-lightness form.
  Q_INVOKABLE void SetCurrentColor(const QColor& color);
  // Hue, saturation and lightness of the current colour, each 0 to 1.
  double Hue() const { return hue; }
  double Saturation() const { return saturation; }
  double Lightness() const { return lightness; }
  // Sets the colour from hue, saturation and lightness (each 0 to 1).
  Q_INVOKABLE void SetCurrentHsl(double h, double s, double l);
  static QColor HslToRgb(double h, double s, double l);

  const ColorGradient& CurrentGradient() const { return currentGradient; }
  void SetCurrentGradient(const ColorGradient& gradient);

  const QImage& CurrentTexture() const { return currentTexture; }
  QString CurrentTextureName() const { return currentTextureName; }
  void SetCurrentTexture(const QImage& texture, const QString& name);

  // The shade slider sets the lightness of the current colour.
  double Shade() const { return lightness; }
  void SetShade(double value);

  double EraserSize() const { return eraserSize; }
  void SetEraserSize(double value);
  double EraserRadius() const;

  bool ShadeSliderVisible() const { return shadeSliderVisible; }
  bool EraserSliderVisible() const { return eraserSliderVisible; }
  bool RecentPaletteVisible() const { return recentPaletteVisible; }
  void SetRecentPaletteVisible(bool visible);

 signals:
  void brushChanged();
  void colorChanged();
  void eraserSizeChanged();
  void panelsChanged();

 private:
  QString currentBrush;
  QColor currentColor = QColor(255, 0, 0);
  double hue = 0;
  double saturation = 1;
  double lightness = 0.5;
  ColorGradient currentGradient;
  QImage currentTexture;
  QString currentTextureName;
  double eraserSize = 0.25;
  bool shadeSliderVisible = true;
  bool eraserSliderVisible = false;
  bool recentPaletteVisible = true;
};

}  // namespace app
