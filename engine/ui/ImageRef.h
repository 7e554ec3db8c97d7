#pragma once

#include <QColor>

#include "engine/gfx/Sprite.h"
#include "engine/ui/ItemRef.h"

namespace engine::ui {

class ImageItem;

enum class Aspect { Stretch, Preserve };

// A picture showing a sprite (an `Image` of Plumvale.Engine.Ui).
class ImageRef : public ItemRef {
 public:
  ImageRef() = default;
  explicit ImageRef(QObject* item);

  void SetSprite(const engine::Sprite& sprite) const;
  engine::Sprite Sprite() const;
  void SetAspect(Aspect aspect) const;
  void SetColor(const QColor& colour) const;
  // Shows or hides the picture only, as a disabled image component would.
  void SetEnabled(bool enabled) const { SetActive(enabled); }

 private:
  ImageItem* Image() const;
};

}  // namespace engine::ui
