#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/PersistentSingleton.h"

namespace app {

// The kinds of app-wide events; the values are fixed because other code stores them.
enum class SystemEvents {
  signedIn = 0,
  signedout = 1,
  userSettingsRecieved = 2,
  wallClosed = 3,
  userSettingsChanged = 4,
  userFollowersListRefreshed = 5,
};

// The app-wide event bus: account and follow changes reach every screen that listens. The list
// of subscribers is one immutable value; subscribing and unsubscribing build a new list and swap
// it in with compare-and-exchange, so they are safe from any thread without a lock, and firing
// reads the list once and calls each handler in subscription order on the firing thread.
class SystemEventCannon : public PLUMVALE_PERSISTENT_SINGLETON(SystemEventCannon) {
  Q_OBJECT
  QML_ELEMENT

 public:
  using Handler = std::function<void(SystemEvents kind, const QVariant& argument)>;
  using SubscriptionId = quint64;

  using PersistentSingleton::PersistentSingleton;

  // Subscribes `handler` for as long as `subscriber` lives: the subscription is released when the
  // subscriber is destroyed, and a handler whose subscriber is gone is never called. A null
  // subscriber subscribes until RemoveFromDelegate.
  static SubscriptionId AddToDelegate(QObject* subscriber, Handler handler);
  // Unknown ids change nothing.
  static void RemoveFromDelegate(SubscriptionId id);
  // Every subscription of `subscriber`.
  static void RemoveFromDelegate(QObject* subscriber);
  static void FireEvent(SystemEvents kind, const QVariant& argument = {});

  static int SubscriberCount();

 private:
  struct Subscription {
    SubscriptionId id;
    QObject* subscriber;  // identity only; `alive` says whether it may be called
    QPointer<QObject> alive;
    bool hasSubscriber;
    std::shared_ptr<const Handler> handler;
  };
  using List = std::vector<Subscription>;

  // The current list. Readers take one snapshot; writers never change a published list.
  static inline std::atomic<std::shared_ptr<const List>> subscribers;

  // Swaps in `change(current)` until no other change came in between.
  static void Update(const std::function<std::shared_ptr<const List>(const std::shared_ptr<const List>&)>& change);
};

}  // namespace app
