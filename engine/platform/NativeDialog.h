#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace engine::platform {

// A dialog in the platform's own style: a title, a message, a positive button and optionally a
// destructive one, each with the action it runs when pressed. The dialog closes on either button.
struct DialogRequest {
  QString title;
  QString message;
  QString positiveButton;
  std::function<void()> positiveAction;
  std::optional<QString> destructiveButton;
  std::function<void()> destructiveAction;
};

class NativeDialog {
 public:
  virtual ~NativeDialog() = default;
  virtual void Show(const DialogRequest& request) = 0;
};

}  // namespace engine::platform
