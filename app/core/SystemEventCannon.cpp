/*
 * Keeps the subscriptions in an immutable list behind one atomic pointer. Adding and removing both
 * go through Update, which publishes a changed copy, while FireEvent and SubscriberCount read
 * whichever list is current. A subscription ends by its id, by its subscriber, or through the
 * subscriber's destroyed signal.
 */
#include "app/core/SystemEventCannon.h"

#include <atomic>

namespace app {

namespace {

// Ids start at 1, which leaves 0 free as AddToDelegate's answer for an empty handler.
std::atomic<SystemEventCannon::SubscriptionId> nextId{1};

}  // namespace

void SystemEventCannon::Update(
    const std::function<std::shared_ptr<const List>(const std::shared_ptr<const List>&)>& change) {
  std::shared_ptr<const List> seen = subscribers.load();
  // `change` can run several times before one result is published, so it must only build a list
  // from its argument and have no other effect.
  for (;;) {
    std::shared_ptr<const List> replacement = change(seen);
    // On failure `seen` becomes the list another thread published, and the change is rebuilt on it.
    if (subscribers.compare_exchange_weak(seen, replacement)) return;
  }
}

SystemEventCannon::SubscriptionId SystemEventCannon::AddToDelegate(QObject* subscriber, Handler handler) {
  if (!handler) return 0;
  const SubscriptionId id = nextId.fetch_add(1);
  // Sharing the handler means that copying the list copies a pointer, not the function and its
  // captures.
  auto shared = std::make_shared<const Handler>(std::move(handler));
  Update([&](const std::shared_ptr<const List>& current) {
    auto next = std::make_shared<List>(current ? *current : List{});
    next->push_back({id, subscriber, subscriber, subscriber != nullptr, shared});
    return std::shared_ptr<const List>(std::move(next));
  });
  if (subscriber) {
    // Runs on the thread that destroys the subscriber; the removal is as safe there as anywhere.
    QObject::connect(subscriber, &QObject::destroyed, [id] { RemoveFromDelegate(id); });
  }
  return id;
}

void SystemEventCannon::RemoveFromDelegate(SubscriptionId id) {
  Update([&](const std::shared_ptr<const List>& current) {
    if (!current) return current;
    auto next = std::make_shared<List>();
    for (const Subscription& s : *current)
      if (s.id != id) next->push_back(s);
    // Leaving the published value in place when nothing matched spares readers a copy.
    if (next->size() == current->size()) return current;
    return std::shared_ptr<const List>(std::move(next));
  });
}

void SystemEventCannon::RemoveFromDelegate(QObject* subscriber) {
  if (!subscriber) return;
  Update([&](const std::shared_ptr<const List>& current) {
    if (!current) return current;
    auto next = std::make_shared<List>();
    for (const Subscription& s : *current)
      if (s.subscriber != subscriber) next->push_back(s);
    if (next->size() == current->size()) return current;
    return std::shared_ptr<const List>(std::move(next));
  });
}

void SystemEventCannon::FireEvent(SystemEvents kind, const QVariant& argument) {
  // The snapshot stays alive and unchanged through the loop, so a handler may subscribe or
  // unsubscribe while it runs; such changes show from the next event on.
  const auto snapshot = subscribers.load();
  if (!snapshot) return;
  for (const Subscription& s : *snapshot) {
    // A null `alive` alone is ambiguous: it also describes a subscription made without a
    // subscriber, which must still be called.
    if (s.hasSubscriber && !s.alive) continue;
    (*s.handler)(kind, argument);
  }
}

// Counts subscriptions, so an object that subscribed twice counts as two.
int SystemEventCannon::SubscriberCount() {
  const auto snapshot = subscribers.load();
  return snapshot ? int(snapshot->size()) : 0;
}

}  // namespace app
