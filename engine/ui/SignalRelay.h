#pragma once

#include <QObject>
#include <functional>

namespace engine::ui {

// Calls a C++ function whenever a signal of a QML item fires, for signals whose C++ class is
// private to Qt. It lives as a child of the receiving context, so the connection ends with it.
class SignalRelay : public QObject {
  Q_OBJECT

 public:
  // False (and nothing connected) when `sender` has no such signal, or no context is given.
  static bool Connect(QObject* sender, const char* signalName, QObject* context, std::function<void()> handler);

 private:
  SignalRelay(QObject* context, std::function<void()> handler);
  Q_SLOT void Fire();
  std::function<void()> handler;
};

}  // namespace engine::ui
