/*
 * Builds a QML item in separate begin, parent and complete steps, and takes a half-made one apart
 * again when a step fails. A failure returns null and writes the reason through error, which must
 * therefore point to a string; success leaves that string untouched.
 */
#include "engine/ui/Instantiate.h"

#include <QQmlContext>
#include <QQmlEngine>

#include "engine/core/Component.h"

namespace engine::ui {

namespace {

QString Describe(const QQmlComponent& component) {
  const QString where = component.url().isEmpty() ? QStringLiteral("a template") : component.url().toString();
  const QString why = component.errorString().trimmed();
  return why.isEmpty() ? where : QStringLiteral("%1: %2").arg(where, why);
}

}  // namespace

QQuickItem* InstantiateItem(QQmlComponent& component, QQuickItem& parent, QString* error) {
  QQmlContext* context = component.creationContext();
  if (!context && component.engine()) context = component.engine()->rootContext();
  QObject* object = component.isError() || !context ? nullptr : component.beginCreate(context);
  if (!object) {
    *error = QStringLiteral("%1 could not be made").arg(Describe(component));
    return nullptr;
  }
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item) {
    // A creation that was begun must also be completed, even when the object is about to be thrown
    // away.
    component.completeCreate();
    *error = QStringLiteral("%1 made a %2, not an item")
                 .arg(Describe(component), QString::fromLatin1(object->metaObject()->className()));
    Component::DestroyObject(object);
    return nullptr;
  }
  // The visual parent places the item in the scene and the QObject parent ties its lifetime to it;
  // Qt keeps the two apart, so both are set.
  item->setParentItem(&parent);
  item->setParent(&parent);
  component.completeCreate();
  if (component.isError()) {
    *error = QStringLiteral("%1 did not complete").arg(Describe(component));
    Discard(item);
    return nullptr;
  }
  return item;
}

void Discard(QQuickItem* item) {
  if (!item) return;
  item->setVisible(false);
  // Clears only the visual parent; the QObject parent still owns the item until it is destroyed.
  item->setParentItem(nullptr);
  Component::DestroyObject(item);
}

}  // namespace engine::ui
