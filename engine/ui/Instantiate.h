#pragma once

#include <QQmlComponent>
#include <QQuickItem>
#include <QString>

namespace engine::ui {

// What Instantiate made: the template's root item under its parent and the object of the asked
// type (the root itself, or the first one inside it), or neither and the reason.
template <class T>
struct Instantiated {
  QQuickItem* item = nullptr;
  T* object = nullptr;
  QString error;

  explicit operator bool() const { return object != nullptr; }
};

// Makes the root item of `component` as a child of `parent`, visually and for ownership, in the
// order Qt asks for: begun, parented, completed, so bindings on the parent hold from the start.
// Whatever fails is completed before it goes, then destroyed at the end of the frame. The
// context is the component's own (where it was declared), else the engine's root context.
QQuickItem* InstantiateItem(QQmlComponent& component, QQuickItem& parent, QString* error);
// Takes a made item out of sight and destroys it, with every component in it, at the end of the frame.
void Discard(QQuickItem* item);

// The one way C++ makes a QML item: `Instantiate<CategoryToggler>(*togglerTemplate, *strip)`.
template <class T>
Instantiated<T> Instantiate(QQmlComponent& component, QQuickItem& parent) {
  Instantiated<T> made;
  QQuickItem* item = InstantiateItem(component, parent, &made.error);
  if (!item) return made;
  T* object = qobject_cast<T*>(item);
  if (!object) object = item->findChild<T*>();
  if (!object) {
    made.error = QStringLiteral("%1 holds no %2").arg(component.url().toString(),
                                                      QString::fromLatin1(T::staticMetaObject.className()));
    Discard(item);
    return made;
  }
  made.item = item;
  made.object = object;
  return made;
}

}  // namespace engine::ui
