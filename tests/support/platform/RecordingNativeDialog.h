#pragma once

#include <vector>

#include "engine/platform/NativeDialog.h"

namespace engine::platform {

// The test double: keeps every dialog asked for; a test presses its buttons.
class RecordingNativeDialog : public NativeDialog {
 public:
  void Show(const DialogRequest& request) override { shown.push_back(request); }

  const std::vector<DialogRequest>& Shown() const { return shown; }
  // Runs the action of the last dialog's button; false when there is no such button.
  bool PressPositive();
  bool PressDestructive();

 private:
  std::vector<DialogRequest> shown;
};

}  // namespace engine::platform
