#include "engine/ui/SignalRelay.h"

#include <QMetaMethod>

#include "engine/core/Log.h"

namespace engine::ui {

SignalRelay::SignalRelay(QObject* context, std::function<void()> fn) : QObject(context), handler(std::move(fn)) {}

bool SignalRelay::Connect(QObject* sender, const char* signalName, QObject* context, std::function<void()> handler) {
  if (!sender || !context || !handler) return false;
  const QMetaObject* meta = sender->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Signal || method.name() != signalName) continue;
    auto* relay = new SignalRelay(context, std::move(handler));
    const QMetaMethod fire = relay->metaObject()->method(relay->metaObject()->indexOfSlot("Fire()"));
    QObject::connect(sender, method, relay, fire);
    // The relay must not outlive the sender's usefulness either.
    QObject::connect(sender, &QObject::destroyed, relay, &QObject::deleteLater);
    return true;
  }
  Log::Warning(QStringLiteral("%1 has no signal %2").arg(QString::fromLatin1(meta->className()), QString::fromLatin1(signalName)));
  return false;
}

void SignalRelay::Fire() {
  // The handler may delete the context, and this relay with it: run a copy that outlives both.
  const std::function<void()> run = handler;
  if (run) run();
}

}  // namespace engine::ui
