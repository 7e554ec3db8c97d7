/*
 * Turns the touches of each frame into a scale and an offset, which reach listeners through
 * viewChanged. Update() first brings `fingers` into line with the touches, then handles one finger
 * itself and passes two to MultiTouch(). Points are measured from the area's centre, and view
 * changes go through SetView(). `gesture` and `panning` hold until no touch is left.
 */
#include "app/coloring/PinchZoom.h"

#include "engine/ui/Input.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::ui::Input;
using engine::ui::Touch;
using engine::ui::TouchPhase;

namespace {

bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

double Length(QPointF p) { return std::hypot(p.x(), p.y()); }

}  // namespace

void PinchZoom::SetArea(QQuickItem* item) {
  if (area == item) return;
  area = item;
  emit areaChanged();
}

QPointF PinchZoom::ToArea(QPointF windowPoint) const {
  return area->mapFromScene(windowPoint) - QPointF(area->width() / 2, area->height() / 2);
}

QPointF PinchZoom::Bounds() const {
  if (!area) return {};
  // Width 800 at scale 1.5 gives 400 * 0.5 = 200 each way; at scale 1 or less it is 0, which
  // centres the page.
  return {std::max(0.0, area->width() / 2 * (scale - 1)), std::max(0.0, area->height() / 2 * (scale - 1))};
}

void PinchZoom::Clamp() {
  const QPointF b = Bounds();
  SetView(scale, QPointF(std::clamp(offset.x(), -b.x(), b.x()), std::clamp(offset.y(), -b.y(), b.y())));
}

void PinchZoom::ResetView() { SetView(1, {}); }

void PinchZoom::SetView(double newScale, QPointF newOffset) {
  if (newScale == scale && newOffset == offset) return;
  scale = newScale;
  offset = newOffset;
  emit viewChanged();
}

// Signals once per touch sequence, even when a pan turns into a pinch.
void PinchZoom::Gesture() {
  if (gesture) return;
  gesture = true;
  emit gestureStarted();
}

// Page point p shows at p * scale + offset. With scale 1, offset 0 and `point` at 100, doubling
// gives 100 - 100 * 2 = -100, and p = 100 still shows at 200 - 100 = 100.
void PinchZoom::ScaleFrom(QPointF point, double newScale) {
  // The page point under `point` stays under it.
  SetView(newScale, point - (point - offset) * (newScale / scale));
}

void PinchZoom::Update() {
  Input* input = Input::Instance();
  if (!input || !area || area->width() <= 0 || area->height() <= 0) return;
  const std::vector<Touch>& touches = input->Touches();
  // Forgets fingers that are gone, so a reused id gets a fresh start point.
  std::erase_if(fingers, [&touches](const auto& entry) {
    return std::none_of(touches.begin(), touches.end(), [&entry](const Touch& t) { return t.fingerId == entry.first; });
  });
  for (const Touch& t : touches) {
    if (fingers.count(t.fingerId)) continue;
    const QPointF start = ToArea(t.position - t.deltaPosition);
    const bool inside = std::abs(start.x()) <= area->width() / 2 && std::abs(start.y()) <= area->height() / 2;
    fingers[t.fingerId] = Finger{start, inside && area->isVisible()};
  }
  if (touches.empty()) {
    gesture = panning = pinching = false;
    return;
  }
  if (touches.size() == 2) return MultiTouch(touches[0], touches[1]);
  if (touches.size() != 1) return;

  const Touch& t = touches.front();
  if (!fingers[t.fingerId].inside) return;
  if (t.phase == TouchPhase::Began && t.tapCount >= 2 && IsZoomed()) {
    Gesture();
    ResetView();
    return;
  }
  // A pan can begin at scale 1 or below, but Clamp() then brings the page back to the centre.
  if (Lifted(t) || t.deltaPosition.isNull() || !oneFingerPan || scale <= MIN_SCALE) return;
  const QPointF now = ToArea(t.position);
  if (!panning) {
    if (Length(now - fingers[t.fingerId].start) <= TapSlop) return;
    panning = true;
    Gesture();
    // From where the finger came down, so the page keeps under it.
    SetView(scale, offset + now - fingers[t.fingerId].start);
  } else {
    SetView(scale, offset + now - ToArea(t.position - t.deltaPosition));
  }
  Clamp();
}

void PinchZoom::MultiTouch(const Touch& a, const Touch& b) {
  if (Lifted(a) || Lifted(b)) {
    if (!pinching) return;
    pinching = false;
    // Let go smaller than the area: back to where it started; larger: kept within the area.
    if (scale < 1)
      ResetView();
    else
      Clamp();
    return;
  }
  const Finger& fa = fingers[a.fingerId];
  const Finger& fb = fingers[b.fingerId];
  const QPointF startMid = (fa.start + fb.start) / 2;
  if (!pinching) {
    // The midpoint of the two start points decides, so one finger may come down outside the area.
    if (std::abs(startMid.x()) > area->width() / 2 || std::abs(startMid.y()) > area->height() / 2 || !area->isVisible())
      return;
    pinching = true;
    Gesture();
  }
  if (a.deltaPosition.isNull() && b.deltaPosition.isNull()) return;
  const QPointF pa = ToArea(a.position), pb = ToArea(b.position);
  const double now = Length(pa - pb);
  const double before = Length(ToArea(a.position - a.deltaPosition) - ToArea(b.position - b.deltaPosition));
  const QPointF mid = (pa + pb) / 2;
  // The distance gives only the direction; the step is fixed, so by default 1 becomes 1.07 and
  // 5.98 stops at 6. The offset is not clamped here; that waits for the lift.
  if (now > before && scale < MAXSCALE)
    ScaleFrom(mid, std::min(scale + scale_factor, MAXSCALE));
  else if (now < before && scale > MIN_SCALE)
    ScaleFrom(mid, std::max(scale - scale_factor, MIN_SCALE));
}

}  // namespace app
