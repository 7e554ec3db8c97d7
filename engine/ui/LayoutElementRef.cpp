/*
 * Reaches the attached Layout properties of an item by name, since they are not ordinary
 * properties of the item. Setters and getters share two helpers, which report failure when the
 * item is gone or the attached property cannot be resolved. Preferred sizes then fall back to the
 * implicit size, while minimum sizes are dropped.
 */
#include "engine/ui/LayoutElementRef.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

namespace engine::ui {

LayoutElementRef::LayoutElementRef(QObject* item) : ItemRef(item, "LayoutElementRef", {"implicitWidth"}) {}

bool LayoutElementRef::SetLayout(const char* name, double value) const {
  QQuickItem* item = Item();
  if (!item) return false;
  // The attached Layout object resolves through the item's own file, which imports the layouts.
  QQmlProperty property(item, QStringLiteral("Layout.%1").arg(QLatin1String(name)), qmlContext(item));
  // False tells the preferred-size setters to use their fallback.
  return property.isValid() && property.write(value);
}

double LayoutElementRef::GetLayout(const char* name) const {
  QQuickItem* item = Item();
  // Layouts also use -1 for a preferred size that was not set, so callers cannot tell that from a
  // missing item.
  if (!item) return -1;
  QQmlProperty property(item, QStringLiteral("Layout.%1").arg(QLatin1String(name)), qmlContext(item));
  return property.isValid() ? property.read().toDouble() : -1;
}

void LayoutElementRef::SetPreferredWidth(double width) const {
  // A layout takes the implicit width when no preferred width is set, so the fallback still states
  // the item's wish. PreferredWidth does not read it back, though: it looks only at the attached
  // property.
  if (!SetLayout("preferredWidth", width))
    if (QQuickItem* item = Item()) item->setImplicitWidth(width);
}

void LayoutElementRef::SetPreferredHeight(double height) const {
  if (!SetLayout("preferredHeight", height))
    if (QQuickItem* item = Item()) item->setImplicitHeight(height);
}

void LayoutElementRef::SetMinimumWidth(double width) const {
  SetLayout("minimumWidth", width);
}

void LayoutElementRef::SetMinimumHeight(double height) const {
  SetLayout("minimumHeight", height);
}

double LayoutElementRef::PreferredWidth() const {
  return GetLayout("preferredWidth");
}

double LayoutElementRef::PreferredHeight() const {
  return GetLayout("preferredHeight");
}

double LayoutElementRef::MinimumWidth() const {
  return GetLayout("minimumWidth");
}

double LayoutElementRef::MinimumHeight() const {
  return GetLayout("minimumHeight");
}

void LayoutElementRef::Rebuild() const {
  // Goes from the item up to the root, so inner layouts settle their sizes before the outer ones
  // that depend on them are polished.
  for (QQuickItem* item = Item(); item; item = item->parentItem()) item->ensurePolished();
}

}  // namespace engine::ui
