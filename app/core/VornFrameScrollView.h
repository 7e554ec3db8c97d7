#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

class VornFrameCellUI;

// The strip of frame choices on the sharing screen, with the button that takes the frame off.
class VornFrameScrollView : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlListProperty<app::VornFrameCellUI> allFrames READ AllFrames)
  Q_PROPERTY(QQuickItem* frameImage READ GetFrameImage WRITE SetFrameImage)

 public:
  using Component::Component;

  static constexpr double FadeSeconds = 0.1;

  QQmlListProperty<VornFrameCellUI> AllFrames() { return {this, &allFrames}; }
  QList<VornFrameCellUI*>& Frames() { return allFrames; }
  QQuickItem* GetFrameImage() const { return frameImage; }
  void SetFrameImage(QQuickItem* item) { frameImage = item; }

  // Every frame toggle off, and the frame layer faded out.
  Q_INVOKABLE void FrameOffButtonPressed();

 private:
  QList<VornFrameCellUI*> allFrames;
  QPointer<QQuickItem> frameImage;
};

}  // namespace app
