#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>

namespace engine::ui {

// Toggles of which at most one is on: turning one on turns the others off. Unless `allowSwitchOff`
// is set, the one that is on cannot be turned off by tapping it again (code still can).
class ToggleGroup : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool allowSwitchOff MEMBER allowSwitchOff)

 public:
  explicit ToggleGroup(QObject* parent = nullptr);

  QList<QObject*> Toggles() const;
  void SetAllTogglesOff() const;
  bool AllowSwitchOff() const { return allowSwitchOff; }

  // Called by the toggles themselves (see Toggle.qml).
  Q_INVOKABLE void add(QObject* toggle);
  Q_INVOKABLE void remove(QObject* toggle);
  Q_INVOKABLE void turnedOn(QObject* toggle);
  Q_INVOKABLE bool mayTurnOff() const { return allowSwitchOff; }

 private:
  QList<QPointer<QObject>> toggles;
  bool allowSwitchOff = false;
};

}  // namespace engine::ui
