#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "engine/ui/ScreenElement.h"

class QQmlEngine;
class QJSEngine;

namespace engine::ui {

// Knows every screen element by (name, category) and shows or hides it by those names, animated or
// instantly; reports when one has finished showing or hiding. Elements register themselves when
// created; QML reaches the manager as the singleton `UIScreenManager` of `Plumvale.Engine.Ui`.
class UIScreenManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // No default argument: a default-constructible singleton is made afresh by Qt 6.4 for each
  // engine instead of being asked for through create().
  explicit UIScreenManager(QObject* parent);
  ~UIScreenManager() override;

  static UIScreenManager* Instance();
  // The QML singleton (Qt's factory name): the current manager, made on first use when the app has none.
  static UIScreenManager* create(QQmlEngine* engine, QJSEngine*);

  ScreenElement* Find(const QString& name, const QString& category) const;
  QList<ScreenElement*> Elements(const QString& category) const;

  // An element as a person names it (on the command line): "Name" when no other category has an
  // element of that name, else "Category/Name"; none when nothing answers to it.
  ScreenElement* FindByPath(const QString& path) const;
  // The paths of every element, sorted: the names FindByPath knows.
  QStringList Paths() const;

  // False (and a console line) when no such element exists.
  bool Show(const QString& name, const QString& category, Animation animation = Animation::Animated);
  bool Hide(const QString& name, const QString& category, Animation animation = Animation::Animated);
  void HideCategory(const QString& category, Animation animation = Animation::Animated);
  bool IsShown(const QString& name, const QString& category) const;

  // Performs a button's click as a tap would; false when it is not a button or not interactable.
  bool PerformClick(QObject* button);

  Q_INVOKABLE bool show(const QString& name, const QString& category, bool animated = true) {
    return Show(name, category, animated ? Animation::Animated : Animation::Instant);
  }
  Q_INVOKABLE bool hide(const QString& name, const QString& category, bool animated = true) {
    return Hide(name, category, animated ? Animation::Animated : Animation::Instant);
  }
  Q_INVOKABLE bool isShown(const QString& name, const QString& category) const {
    return IsShown(name, category);
  }

  // Called by the elements themselves. A second element under the same names replaces the first
  // (the newer scene wins) until it goes away.
  void Register(ScreenElement* element);
  void Unregister(ScreenElement* element);
  void Unregister(ScreenElement* element, const QString& name, const QString& category);
  void ReportFinished(ScreenElement* element, bool shown);

 signals:
  void elementShown(const QString& name, const QString& category);
  void elementHidden(const QString& name, const QString& category);

 private:
  static QString Key(const QString& name, const QString& category);
  // The live element of every (name, category).
  QList<ScreenElement*> AllElements() const;

  QHash<QString, QList<QPointer<ScreenElement>>> elements;  // newest last
};

}  // namespace engine::ui
