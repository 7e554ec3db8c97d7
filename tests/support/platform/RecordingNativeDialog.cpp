/*
 * Presses a button of the last dialog shown by running its stored action; the dialog stays in the
 * list and can be pressed again.
 */
#include "tests/support/platform/RecordingNativeDialog.h"

namespace engine::platform {

bool RecordingNativeDialog::PressPositive() {
  if (shown.empty()) return false;
  // A button without an action still counts as pressed.
  if (shown.back().positiveAction) shown.back().positiveAction();
  return true;
}

bool RecordingNativeDialog::PressDestructive() {
  if (shown.empty() || !shown.back().destructiveButton) return false;
  if (shown.back().destructiveAction) shown.back().destructiveAction();
  return true;
}

}  // namespace engine::platform
