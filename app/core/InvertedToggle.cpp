/*
 * Shows the target item when the toggle is off, using the host item if no image is set or it was
 * destroyed.
 */
#include "app/core/InvertedToggle.h"

namespace app {

void InvertedToggle::ToggleObject(bool isEnabled) {
  QQuickItem* target = image ? image.data() : HostItem();
  if (target) target->setVisible(!isEnabled);
}

}  // namespace app
