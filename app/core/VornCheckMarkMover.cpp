/*
 * Slides the marker to the label width times the index, ending any running tween first; width 80
 * and index 2 give x = 160.
 */
#include "app/core/VornCheckMarkMover.h"

#include "engine/ui/Tween.h"

namespace app {

void VornCheckMarkMover::MoveCheckMark(int index) {
  QQuickItem* marker = HostItem();
  if (!marker || !labelRect) return;
  engine::ui::Tween::KillTweensOf(marker);
  engine::ui::Tween::MoveX(marker, labelRect->width() * index, MoveSeconds)->SetEase(QEasingCurve::Linear);
}

}  // namespace app
