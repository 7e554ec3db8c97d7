/*
 * Glides the fill toward its target and lights the segments it has reached. SetLoad sets the
 * target and keeps the frame loop awake; Update moves a step each frame and releases the loop on
 * arrival.
 */
#include "app/core/Loading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"

namespace app {

Loading* Loading::instance = nullptr;

Loading::~Loading() {
  // A bar started later may have taken over the pointer, and it must keep it.
  if (instance == this) instance = nullptr;
}

void Loading::Start() {
  instance = this;
  ShowSegments();
}

void Loading::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Loading::SetLoad(double value) {
  // Counted in segments: 0.75 with 8 bars gives a target of 6.
  target = value * bars.size();
  if (target == 0) posNow = 0;
  if (posNow != target)
    gliding.Hold(Loop());
  else
    gliding.Release();
  ShowSegments();
  emit progressChanged();
}

void Loading::Update() {
  if (posNow == target || !Loop()) return;
  // A frame of 0.1 s covers a tenth of the remaining way; the limit of 1 keeps a long frame from
  // overshooting.
  const double factor = std::clamp(Loop()->GetClock().DeltaTime(), 0.0, 1.0);
  posNow += (target - posNow) * factor;
  // The glide only nears its target; close enough is there, and the loop may rest.
  if (std::abs(target - posNow) < 1e-3) {
    posNow = target;
    gliding.Release();
  }
  ShowSegments();
  emit progressChanged();
}

void Loading::ShowSegments() {
  // At a fill of 2.5, segments 0, 1 and 2 are lit.
  for (int i = 0; i < bars.size(); ++i)
    if (QQuickItem* segment = bars[i]) segment->setVisible(posNow >= i);
}

}  // namespace app
