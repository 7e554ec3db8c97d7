/*
 * Reads and writes a toggle item through its named properties and reaches its group through the
 * item's "group" property. A silent change is marked by a flag on the item itself: SetOn raises it
 * around the write, and the handlers wrapped by OnValueChanged look at it before they run.
 */
#include "engine/ui/ToggleRef.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {
namespace {
constexpr const char* SilentKey = "plumvaleSilent";
}

ToggleRef::ToggleRef(QObject* item) : ItemRef(item, "ToggleRef", {"checked", "enabled"}) {}

bool ToggleRef::IsOn() const {
  return Get("checked").toBool();
}

void ToggleRef::SetOn(bool on, Notify notify) const {
  if (!object) return;
  // The flag must be up before "checked" is written, since the handlers test it when the change
  // signal reaches them. Being on the item, it also silences handlers added through another
  // ToggleRef.
  if (notify == Notify::No) object->setProperty(SilentKey, true);
  Set("checked", on);
  if (notify == Notify::No) object->setProperty(SilentKey, false);
}

bool ToggleRef::IsInteractable() const {
  return Get("enabled").toBool();
}

void ToggleRef::SetInteractable(bool interactable) const {
  Set("enabled", interactable);
}

void ToggleRef::OnValueChanged(QObject* context, std::function<void(bool)> handler) const {
  // The weak pointer keeps the stored lambda from touching a destroyed toggle.
  QPointer<QObject> toggle(object);
  OnSignal("checkedChanged", context, [toggle, handler] {
    if (toggle && !toggle->property(SilentKey).toBool()) handler(toggle->property("checked").toBool());
  });
}

ToggleGroup* ToggleRef::Group() const {
  return qobject_cast<ToggleGroup*>(Get("group").value<QObject*>());
}

QList<ToggleRef> ToggleRef::GroupToggles() const {
  QList<ToggleRef> members;
  if (ToggleGroup* group = Group())
    for (QObject* t : group->Toggles()) members.append(ToggleRef(t));
  return members;
}

void ToggleRef::TurnGroupOff() const {
  if (ToggleGroup* group = Group())
    group->SetAllTogglesOff();
  else
    SetOn(false);
}

QQuickItem* ToggleRef::TargetGraphic() const {
  return qobject_cast<QQuickItem*>(Get("graphic").value<QObject*>());
}

}  // namespace engine::ui
