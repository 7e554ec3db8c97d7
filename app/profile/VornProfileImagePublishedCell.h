#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "app/community/GalleryRecords.h"
#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"

namespace app {

// One of the user's published images in the profile's grid: its small preview from the image
// cache, else downloaded (and then cached); a tap opens it on the wall.
class VornProfileImagePublishedCell : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage)
  Q_PROPERTY(bool loaded READ IsLoaded NOTIFY loadedChanged)

 public:
  using Component::Component;

  Q_INVOKABLE void ScrollCellIndex(int idx);
  Q_INVOKABLE void ScrollCellReturn();
  Q_INVOKABLE void ImageClicked();
  void InitCell(const GalleryImage& im);
  bool IsLoaded() const { return loaded; }

 signals:
  void loadedChanged();

 private:
  void GetAndSetImage();
  engine::Routine LoadPreview(QString address);
  void Show(const engine::Texture& texture);
  void SetLoaded(bool value);

  std::optional<GalleryImage> galleryImage;
  QPointer<QQuickItem> mainImage;
  RoutineId loading = 0;
  bool loaded = false;
};

}  // namespace app
