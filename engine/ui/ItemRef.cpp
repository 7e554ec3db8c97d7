/*
 * Checks a candidate object once, at construction, and then passes property and signal access on
 * to it by name. Each property access tests the weak pointer first, so derived facades need no
 * null checks of their own for it.
 */
#include "engine/ui/ItemRef.h"

#include "engine/core/Log.h"
#include "engine/ui/SignalRelay.h"

namespace engine::ui {

ItemRef::ItemRef(QObject* candidate, const char* facade, std::initializer_list<const char*> required) {
  if (!candidate) return;
  for (const char* property : required) {
    // Looks in the meta-object, so dynamic properties added with setProperty do not count.
    if (candidate->metaObject()->indexOfProperty(property) < 0) {
      Log::Warning(QStringLiteral("%1 cannot stand for %2 \"%3\": it has no property %4")
                       .arg(QString::fromLatin1(facade), QString::fromLatin1(candidate->metaObject()->className()),
                            candidate->objectName(), QString::fromLatin1(property)));
      // Leaves the pointer null, which makes the facade invalid; only the first missing property
      // is logged.
      return;
    }
  }
  object = candidate;
}

void ItemRef::SetActive(bool active) const {
  if (QQuickItem* item = Item()) item->setVisible(active);
}

bool ItemRef::IsActive() const {
  QQuickItem* item = Item();
  // Visibility in Qt Quick includes the ancestors, so this can be false right after
  // SetActive(true) when a parent is hidden.
  return item && item->isVisible();
}

QVariant ItemRef::Get(const char* property) const {
  return object ? object->property(property) : QVariant();
}

void ItemRef::Set(const char* property, const QVariant& value) const {
  // Qt adds a dynamic property when the name is not declared, so a misspelt name changes nothing
  // visible.
  if (object) object->setProperty(property, value);
}

bool ItemRef::OnSignal(const char* signal, QObject* context, std::function<void()> handler) const {
  return SignalRelay::Connect(object, signal, context, std::move(handler));
}

}  // namespace engine::ui
