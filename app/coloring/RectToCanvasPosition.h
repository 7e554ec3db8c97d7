#pragma once

#include "app/coloring/PinchZoom.h"
#include "engine/core/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace app {

// Fits the page into a rectangle of the screen: whenever the rectangle changes (and once at the
// start) `page` becomes the largest square inside it, less `margin`, centred, and the view's zoom
// and pan return to rest, so a turned phone or a resized window shows the whole page again.
class RectToCanvasPosition : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* rectangle READ Rectangle WRITE SetRectangle)
  Q_PROPERTY(QQuickItem* page MEMBER page)
  Q_PROPERTY(app::PinchZoom* view MEMBER view)
  Q_PROPERTY(double margin MEMBER margin)

 public:
  using Component::Component;

  QQuickItem* Rectangle() const { return rectangle; }
  void SetRectangle(QQuickItem* item);

  // Places the page at once.
  void Fit();

 protected:
  void Update() override;

 private:
  // A resize can come while the loop rests (a window edge dragged, a phone turned): it asks for
  // the frame that fits the page.
  void MarkChanged();

  QPointer<QQuickItem> rectangle;
  QPointer<QQuickItem> page;
  QPointer<PinchZoom> view;
  double margin = 0;
  bool changed = true;
};

}  // namespace app
