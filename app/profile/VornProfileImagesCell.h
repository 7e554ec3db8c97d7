#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "app/artworks/SavedImage.h"
#include "engine/core/Component.h"

namespace app {

// One saved artwork in the profile's grid: its icon, read and decoded off the GUI thread when the
// cell is bound, and a tap that opens the artwork's preview.
class VornProfileImagesCell : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage)
  Q_PROPERTY(bool loaded READ IsLoaded NOTIFY loadedChanged)

 public:
  using Component::Component;

  Q_INVOKABLE void ScrollCellIndex(int idx);
  Q_INVOKABLE void ScrollCellReturn();
  Q_INVOKABLE void ImageClicked();
  void InitCell(const SavedImage& im);
  bool IsLoaded() const { return loaded; }
  const std::optional<SavedImage>& Artwork() const { return savedImage; }

 signals:
  void loadedChanged();

 private:
  void GetAndSetImage();
  engine::Routine LoadIcon(QString path);
  void SetLoaded(bool value);

  std::optional<SavedImage> savedImage;
  QPointer<QQuickItem> mainImage;
  RoutineId loading = 0;
  bool loaded = false;
};

}  // namespace app
