#pragma once

#include <QRectF>

#include "engine/gfx/Texture.h"
#include "engine/ui/ImageRef.h"
#include "engine/ui/ItemRef.h"

namespace engine::ui {

class ImageItem;

// A picture showing a whole texture, or the part of it given as a normalised rectangle.
class RawImageRef : public ItemRef {
 public:
  RawImageRef() = default;
  explicit RawImageRef(QObject* item);

  void SetTexture(const engine::Texture& texture) const;
  engine::Texture Texture() const;
  void SetUvRect(const QRectF& rect) const;
  void SetAspect(Aspect aspect) const;

 private:
  ImageItem* Image() const;
};

}  // namespace engine::ui
