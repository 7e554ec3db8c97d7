/*
 * Forwards texture, UV rectangle and aspect settings to an ImageItem, looked up again on each
 * call; once the item has died, setters do nothing.
 */
#include "engine/ui/RawImageRef.h"

#include "engine/core/Log.h"
#include "engine/ui/ImageItem.h"

namespace engine::ui {

// Tests the C++ type where other facades test property names, because the calls below use
// ImageItem's own methods. A refused item leaves the facade invalid.
RawImageRef::RawImageRef(QObject* item) {
  if (!item) return;
  if (!qobject_cast<ImageItem*>(item)) {
    Log::Warning(QStringLiteral("RawImageRef cannot stand for %1 \"%2\": it is not a Plumvale image")
                     .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName()));
    return;
  }
  object = item;
}

ImageItem* RawImageRef::Image() const {
  return qobject_cast<ImageItem*>(object);
}

void RawImageRef::SetTexture(const engine::Texture& texture) const {
  if (ImageItem* image = Image()) image->SetTexture(texture);
}

engine::Texture RawImageRef::Texture() const {
  ImageItem* image = Image();
  // Without an image the caller gets a default-constructed texture.
  return image ? image->GetTexture() : engine::Texture();
}

void RawImageRef::SetUvRect(const QRectF& rect) const {
  if (ImageItem* image = Image()) image->SetUvRect(rect);
}

void RawImageRef::SetAspect(Aspect aspect) const {
  if (ImageItem* image = Image()) image->SetPreserveAspect(aspect == Aspect::Preserve);
}

}  // namespace engine::ui
