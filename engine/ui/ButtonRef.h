#pragma once

#include <QString>
#include <functional>

#include "engine/ui/ItemRef.h"

namespace engine::ui {

// A button (any Qt Quick Controls button, `Button` and `IconButton` of Plumvale.Engine.Ui among them).
class ButtonRef : public ItemRef {
 public:
  ButtonRef() = default;
  explicit ButtonRef(QObject* item);

  bool IsInteractable() const;
  void SetInteractable(bool interactable) const;
  // Acts as a tap would: nothing (false) while the button is not interactable or not shown.
  bool Click() const;
  void OnClick(QObject* context, std::function<void()> handler) const;
  void SetLabel(const QString& text) const;
  QString Label() const;
};

}  // namespace engine::ui
