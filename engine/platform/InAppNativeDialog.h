#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include "engine/platform/NativeDialog.h"

class QQmlEngine;

namespace engine::platform {

// The desktop's native dialog, drawn inside the app over everything else in the style of a
// phone's system alert (a card over a dimmed screen, buttons right-aligned in capitals).
class InAppNativeDialog : public QObject, public NativeDialog {
  Q_OBJECT

 public:
  // `overlay` is the item the dialog covers (the window's root or the persistent layer).
  InAppNativeDialog(QQmlEngine* engine, QQuickItem* overlay, QObject* parent = nullptr);

  void Show(const DialogRequest& request) override;
  // The dialog on screen now, if any (for tests and screenshots).
  QQuickItem* Current() const { return current; }

 private slots:
  void OnChosen(int which);

 private:
  std::function<void()> positiveAction;
  std::function<void()> destructiveAction;
  QQmlEngine* engine;
  QPointer<QQuickItem> overlay;
  QPointer<QQuickItem> current;
};

}  // namespace engine::platform
