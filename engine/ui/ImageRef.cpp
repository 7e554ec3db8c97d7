/*
 * Passes sprite, aspect and tint on to an ImageItem. The constructor accepts that type alone, so
 * for anything else the reference stays empty and its calls do nothing.
 */
#include "engine/ui/ImageRef.h"

#include "engine/core/Log.h"
#include "engine/ui/ImageItem.h"

namespace engine::ui {

ImageRef::ImageRef(QObject* item) {
  // Null is taken quietly as an empty reference; only an item of the wrong type is logged.
  if (!item) return;
  if (!qobject_cast<ImageItem*>(item)) {
    Log::Warning(QStringLiteral("ImageRef cannot stand for %1 \"%2\": it is not a Plumvale image")
                     .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName()));
    return;
  }
  object = item;
}

ImageItem* ImageRef::Image() const {
  // Gives null for an empty reference, which each caller checks for.
  return qobject_cast<ImageItem*>(object);
}

void ImageRef::SetSprite(const engine::Sprite& sprite) const {
  if (ImageItem* image = Image()) image->SetSprite(sprite);
}

engine::Sprite ImageRef::Sprite() const {
  ImageItem* image = Image();
  return image ? image->GetSprite() : engine::Sprite();
}

void ImageRef::SetAspect(Aspect aspect) const {
  if (ImageItem* image = Image()) image->SetPreserveAspect(aspect == Aspect::Preserve);
}

void ImageRef::SetColor(const QColor& colour) const {
  if (ImageItem* image = Image()) image->SetTint(colour);
}

}  // namespace engine::ui
