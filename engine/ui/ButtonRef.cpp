/*
 * Works on a button through property and signal names, so any QML type with the right ones will
 * do.
 */
#include "engine/ui/ButtonRef.h"

#include <QMetaObject>

namespace engine::ui {

ButtonRef::ButtonRef(QObject* item) : ItemRef(item, "ButtonRef", {"enabled", "checkable", "pressed"}) {}

bool ButtonRef::IsInteractable() const {
  return Get("enabled").toBool();
}

void ButtonRef::SetInteractable(bool interactable) const {
  Set("enabled", interactable);
}

bool ButtonRef::Click() const {
  QQuickItem* item = Item();
  // QQuickItem's isEnabled() and isVisible() take the parents into account, so a button inside a
  // disabled or hidden group refuses the click too.
  if (!item || !item->isEnabled() || !item->isVisible()) return false;
  // Qt 6.4's buttons have no click(): do what a tap does, toggling a checkable one first.
  if (Get("checkable").toBool()) QMetaObject::invokeMethod(item, "toggle");
  QMetaObject::invokeMethod(item, "clicked");
  return true;
}

void ButtonRef::OnClick(QObject* context, std::function<void()> handler) const {
  OnSignal("clicked", context, std::move(handler));
}

void ButtonRef::SetLabel(const QString& text) const {
  Set("text", text);
}

QString ButtonRef::Label() const {
  return Get("text").toString();
}

}  // namespace engine::ui
