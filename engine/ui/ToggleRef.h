#pragma once

#include <QList>
#include <functional>

#include "engine/ui/ItemRef.h"

namespace engine::ui {

class ToggleGroup;

enum class Notify { Yes, No };

// An on/off toggle (`Toggle` of Plumvale.Engine.Ui, or any checkable button), with its group and the
// graphic that shows its state (`graphic`, a check mark).
class ToggleRef : public ItemRef {
 public:
  ToggleRef() = default;
  explicit ToggleRef(QObject* item);

  bool IsOn() const;
  // With Notify::No the value-changed handlers added through OnValueChanged do not run.
  void SetOn(bool on, Notify notify = Notify::Yes) const;
  bool IsInteractable() const;
  void SetInteractable(bool interactable) const;
  void OnValueChanged(QObject* context, std::function<void(bool)> handler) const;

  ToggleGroup* Group() const;
  QList<ToggleRef> GroupToggles() const;
  // Turns off every toggle in this toggle's group (this one too); only this one without a group.
  void TurnGroupOff() const;
  QQuickItem* TargetGraphic() const;
};

}  // namespace engine::ui
