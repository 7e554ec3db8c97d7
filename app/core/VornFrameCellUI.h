#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

// One frame choice on the sharing screen: choosing it lays its picture over the artwork as the
// frame layer, cut to the frame layer's own rectangle and pivot.
class VornFrameCellUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* mainImage READ GetMainImage WRITE SetMainImage)
  Q_PROPERTY(QObject* btn READ GetBtn WRITE SetBtn)
  // The sharing screen's frame layer; the scene hands it over, as the cell has no way of its own
  // to find the screen it is shown on.
  Q_PROPERTY(QQuickItem* frameImage READ GetFrameImage WRITE SetFrameImage)

 public:
  using Component::Component;

  static constexpr double FadeSeconds = 0.1;

  QQuickItem* GetMainImage() const { return mainImage; }
  void SetMainImage(QQuickItem* item) { mainImage = item; }
  QObject* GetBtn() const { return btn; }
  void SetBtn(QObject* toggle) { btn = toggle; }
  QQuickItem* GetFrameImage() const { return frameImage; }
  void SetFrameImage(QQuickItem* item) { frameImage = item; }

  // Bound to the toggle's change, whatever the new value.
  Q_INVOKABLE void ImageClicked(bool value = true);
  Q_INVOKABLE void TurnAllTogglesOff();
  Q_INVOKABLE void ToggleToggle(bool state);

 private:
  QPointer<QQuickItem> mainImage;
  QPointer<QObject> btn;
  QPointer<QQuickItem> frameImage;
};

}  // namespace app
