/*
 * Holds weak pointers to its toggles and writes their state through ToggleRef, so a destroyed
 * toggle simply drops out of the live list.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/ToggleRef.h"

namespace engine::ui {

ToggleGroup::ToggleGroup(QObject* parent) : QObject(parent) {}

QList<QObject*> ToggleGroup::Toggles() const {
  QList<QObject*> live;
  for (const QPointer<QObject>& t : toggles)
    if (t) live.append(t);
  return live;
}

void ToggleGroup::SetAllTogglesOff() const {
  for (QObject* t : Toggles()) ToggleRef(t).SetOn(false);
}

void ToggleGroup::add(QObject* toggle) {
  if (!toggle || toggles.contains(toggle)) return;
  toggles.append(toggle);
  // A toggle that joins already on wins: the members that were on before it are switched off.
  if (ToggleRef(toggle).IsOn()) turnedOn(toggle);
}

void ToggleGroup::remove(QObject* toggle) {
  // Entries whose toggle has been destroyed are swept out here too.
  toggles.removeIf([toggle](const QPointer<QObject>& t) { return !t || t == toggle; });
}

void ToggleGroup::turnedOn(QObject* toggle) {
  for (QObject* t : Toggles())
    if (t != toggle) ToggleRef(t).SetOn(false);
}

}  // namespace engine::ui
