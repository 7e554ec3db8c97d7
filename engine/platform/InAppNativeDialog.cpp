#include "engine/platform/InAppNativeDialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "engine/core/Log.h"
#include "engine/platform/PlatformQml.h"

namespace engine::platform {

InAppNativeDialog::InAppNativeDialog(QQmlEngine* qmlEngine, QQuickItem* overlayItem, QObject* parent)
    : QObject(parent), engine(qmlEngine), overlay(overlayItem) {}

void InAppNativeDialog::Show(const DialogRequest& request) {
  if (!overlay) {
    Log::Error(QStringLiteral("native dialog \"%1\" has nowhere to show").arg(request.title));
    return;
  }
  // One system alert at a time: a new one replaces the one on screen, whose actions never run.
  delete current.data();
  QQmlComponent component(engine, PlatformQml::Url("NativeDialogView"));
  auto* item = qobject_cast<QQuickItem*>(component.create());
  if (!item) {
    Log::Error(QStringLiteral("native dialog failed to load: %1").arg(component.errorString()));
    return;
  }
  item->setParentItem(overlay);
  item->setParent(overlay);
  item->setProperty("title", request.title);
  item->setProperty("message", request.message);
  item->setProperty("positiveText", request.positiveButton);
  item->setProperty("destructiveText", request.destructiveButton.value_or(QString()));
  current = item;
  positiveAction = request.positiveAction;
  destructiveAction = request.destructiveAction;
  connect(item, SIGNAL(chosen(int)), this, SLOT(OnChosen(int)));
}

void InAppNativeDialog::OnChosen(int which) {
  // The view reports 0 for the positive button and 1 for the destructive one.
  auto action = which == 0 ? std::move(positiveAction) : std::move(destructiveAction);
  positiveAction = nullptr;
  destructiveAction = nullptr;
  if (current) current->deleteLater();
  current = nullptr;
  if (action) action();
}

}  // namespace engine::platform
