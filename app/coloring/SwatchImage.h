#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>

#include "engine/gfx/Sprite.h"

namespace app {

// A round swatch picture: a sprite tinted with a colour (a solid swatch is a white disc tinted
// with its colour), with a ring around it while it is selected. Palette items show their preview
// swatches with it; colour toggles are swatches that can be switched on.
class SwatchImage : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor tint READ Tint WRITE SetTint NOTIFY changed)
  Q_PROPERTY(bool selected READ Selected WRITE SetSelected NOTIFY changed)
  Q_PROPERTY(QColor ringColor MEMBER ringColor NOTIFY changed)
  Q_PROPERTY(bool hasPicture READ HasPicture NOTIFY changed)

 public:
  explicit SwatchImage(QQuickItem* parent = nullptr);

  void SetSprite(const engine::Sprite& sprite);
  const engine::Sprite& GetSprite() const { return sprite; }
  QColor Tint() const { return tint; }
  void SetTint(const QColor& colour);
  bool Selected() const { return selected; }
  void SetSelected(bool value);
  bool HasPicture() const { return !picture.isNull(); }

  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  void Rebuild();

  engine::Sprite sprite;
  QImage picture;  // the sprite's pixels multiplied by the tint
  QColor tint = Qt::white;
  QColor ringColor = QColor(0x8e, 0x3b, 0x8c);
  bool selected = false;
};

}  // namespace app
