#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <functional>

namespace engine::ui {

// The common part of the typed facades over QML items: a weak pointer to the item, so a facade
// kept after its item died reads as empty and ignores writes instead of crashing.
class ItemRef {
 public:
  bool IsValid() const { return !object.isNull(); }
  explicit operator bool() const { return IsValid(); }
  QObject* Object() const { return object; }
  QQuickItem* Item() const { return qobject_cast<QQuickItem*>(object); }

  // Shows or hides the item itself (not animated; screens go through the UI screen manager).
  void SetActive(bool active) const;
  bool IsActive() const;

 protected:
  ItemRef() = default;
  // Keeps `candidate` only when it has every property in `required`; otherwise logs what it is.
  ItemRef(QObject* candidate, const char* facade, std::initializer_list<const char*> required);

  QVariant Get(const char* property) const;
  void Set(const char* property, const QVariant& value) const;
  bool OnSignal(const char* signal, QObject* context, std::function<void()> handler) const;

  QPointer<QObject> object;
};

}  // namespace engine::ui
