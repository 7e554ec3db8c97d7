#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

class ColorController;
class ColorObject;
class ColorVariation;
class SwatchImage;

// One entry of the palette list: the palette's name and a few of its swatches as a preview; a
// tap chooses the palette.
class ColorTypeItem : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/coloring/ColorController.h")
  Q_MOC_INCLUDE("app/coloring/SwatchImage.h")
  Q_PROPERTY(QQmlListProperty<app::SwatchImage> colors READ Colors)
  Q_PROPERTY(QQuickItem* txtColorName MEMBER txtColorName NOTIFY changed)
  Q_PROPERTY(app::ColorController* ctrl MEMBER ctrl NOTIFY changed)
  Q_PROPERTY(QString paletteName READ PaletteName NOTIFY changed)

 public:
  using Component::Component;

  QQmlListProperty<SwatchImage> Colors();
  QList<SwatchImage*> Previews() const;

  // Shows the palette on the item; previews beyond the palette's swatches are hidden.
  void Setup(ColorObject* obj, ColorVariation* var);
  Q_INVOKABLE void ClickMe();
  void DoAction();

  ColorObject* GetColorObj() const { return colorObj; }
  ColorVariation* GetColorVar() const { return colorVar; }
  QString PaletteName() const;
  void SetController(ColorController* controller) {
    ctrl = controller;
    emit changed();
  }

 signals:
  void changed();

 private:
  QList<QPointer<SwatchImage>> colors;
  QPointer<QQuickItem> txtColorName;
  QPointer<ColorController> ctrl;
  QPointer<ColorVariation> colorVar;
  QPointer<ColorObject> colorObj;
};

}  // namespace app
