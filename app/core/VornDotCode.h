#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>

#include "engine/core/Component.h"

namespace app {

// The page dots under a paged view: every frame, dot i is on exactly when page i is showing.
class VornDotCode : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* scrollSnap READ GetScrollSnap WRITE SetScrollSnap)
  Q_PROPERTY(QQmlListProperty<QObject> allToggles READ AllToggles)

 public:
  using Component::Component;

  QObject* GetScrollSnap() const { return scrollSnap; }
  void SetScrollSnap(QObject* view) { scrollSnap = view; }
  QQmlListProperty<QObject> AllToggles() { return {this, &allToggles}; }
  QList<QObject*>& Toggles() { return allToggles; }

 protected:
  void Update() override;

 private:
  QPointer<QObject> scrollSnap;
  QList<QObject*> allToggles;
};

}  // namespace app
