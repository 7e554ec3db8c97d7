#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>

#include "engine/ui/ImageItem.h"

namespace app {

// One of the sharing scene's frames, drawn by the app: a square border in `style`, `border` of
// the width thick, around a clear middle, so an artwork inset by that much shows whole.
class FramePicture : public engine::ui::ImageItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Style style READ GetStyle WRITE SetStyle NOTIFY styleChanged)
  Q_PROPERTY(double border READ Border WRITE SetBorder NOTIFY styleChanged)

 public:
  enum class Style { Wood, Gold, Plum, Dots, Stitched };
  Q_ENUM(Style)

  static constexpr int PictureSize = 512;

  explicit FramePicture(QQuickItem* parent = nullptr);

  Style GetStyle() const { return style; }
  void SetStyle(Style value);
  double Border() const { return border; }
  void SetBorder(double value);

  // The frame as a size × size picture, transparent inside the border.
  static QImage Draw(Style style, double border, int size);

 signals:
  void styleChanged();

 protected:
  void componentComplete() override;

 private:
  void Redraw();

  Style style = Style::Wood;
  double border = 0.08;
  bool completed = false;
};

}  // namespace app
