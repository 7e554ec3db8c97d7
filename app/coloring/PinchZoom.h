#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Input.h"

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <map>

namespace app {

// Pinch zoom and pan of a view, read from the frame's touches: two fingers moving apart or
// together scale the view around their midpoint by `scale_factor` a frame between `minScale`
// and `maxScale`; one finger pans while zoomed in (where the view lets one finger pan); a double
// tap on a zoomed view resets it. Only touches that begin inside `area` count. The view is a
// scale and the offset of its centre from the area's centre (area units), which the view applies.
class PinchZoom : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* area READ Area WRITE SetArea NOTIFY areaChanged)
  Q_PROPERTY(double scale_factor MEMBER scale_factor)
  Q_PROPERTY(double maxScale MEMBER MAXSCALE)
  Q_PROPERTY(double minScale MEMBER MIN_SCALE)
  Q_PROPERTY(bool oneFingerPan MEMBER oneFingerPan)
  Q_PROPERTY(double scale READ Scale NOTIFY viewChanged)
  Q_PROPERTY(QPointF offset READ Offset NOTIFY viewChanged)
  Q_PROPERTY(bool zoomed READ IsZoomed NOTIFY viewChanged)

 public:
  // A finger that moves less than this (logical pixels) from where it went down still taps.
  static constexpr double TapSlop = 10;

  using Component::Component;

  QQuickItem* Area() const { return area; }
  void SetArea(QQuickItem* item);

  double Scale() const { return scale; }
  QPointF Offset() const { return offset; }
  // Not at rest: scaled or moved.
  bool IsZoomed() const { return scale != 1.0 || !offset.isNull(); }

  // Scale 1 at the start position.
  Q_INVOKABLE void ResetView();

  double scale_factor = 0.07;
  double MAXSCALE = 6;
  double MIN_SCALE = 0.6;
  bool oneFingerPan = true;

 signals:
  void areaChanged();
  void viewChanged();
  // Two fingers came down or a pan or double tap began: what the first finger started on the
  // view itself (a tap) is not meant.
  void gestureStarted();

 protected:
  void Update() override;

 private:
  struct Finger {
    QPointF start;  // area coordinates, from the centre
    bool inside = false;
  };

  QPointF ToArea(QPointF windowPoint) const;
  // Half the area's size times (scale − 1) on each axis, never below 0.
  QPointF Bounds() const;
  void Clamp();
  void MultiTouch(const engine::ui::Touch& a, const engine::ui::Touch& b);
  void ScaleFrom(QPointF point, double newScale);
  void SetView(double newScale, QPointF newOffset);
  void Gesture();

  QPointer<QQuickItem> area;
  double scale = 1;
  QPointF offset;
  std::map<int, Finger> fingers;
  bool panning = false;
  bool gesture = false;
  bool pinching = false;
};

}  // namespace app
