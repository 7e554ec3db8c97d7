/*
 * Passes the requested visibility to the check mark, or does nothing without one.
 */
#include "app/core/VornToggle.h"

namespace app {

void VornToggle::ToggleCheckmark(bool show) {
  if (checkMark) checkMark->setVisible(show);
}

}  // namespace app
