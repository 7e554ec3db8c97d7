#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace app {

class ColorObject;

// One kind of colour (solid colours, gradients or patterns): the fill brush that goes with it
// and its palettes in display order.
class ColorVariation : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("palette data")
  Q_PROPERTY(QString brush MEMBER brush NOTIFY changed)
  Q_PROPERTY(TYPE type MEMBER type NOTIFY changed)

 public:
  enum TYPE { NONE = 0, SOLID = 1, GRADIENT = 2, TEXTURE = 3 };
  Q_ENUM(TYPE)

  explicit ColorVariation(QObject* parent = nullptr);

  QString brush;
  TYPE type = NONE;
  QList<QPointer<ColorObject>> colors;

  static QString TypeName(TYPE type);

 signals:
  void changed();
};

}  // namespace app
