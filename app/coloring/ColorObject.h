#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <vector>

#include "app/coloring/ColorCombination.h"

namespace app {

// One palette: a named set of swatches, in display order. The name is shown on the palette's
// item and names the resource folder a loaded palette reads its swatch pictures from.
class ColorObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("palette data")
  Q_PROPERTY(QString name MEMBER name NOTIFY changed)
  Q_PROPERTY(int count READ Count NOTIFY changed)

 public:
  explicit ColorObject(QObject* parent = nullptr);

  QString name;
  std::vector<ColorCombination> colors;

  int Count() const { return int(colors.size()); }
  // A palette made in code or by the editor keeps its swatches as they are; loaded palettes
  // (VornColorObject) read theirs from the resources here.
  virtual void Enable() {}

 signals:
  void changed();
};

}  // namespace app
