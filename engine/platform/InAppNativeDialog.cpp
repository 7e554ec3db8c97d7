#include "engine/platform/InAppNativeDialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "engine/core/Log.h"
#include "engine/platform/PlatformQml.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/ItemRef.h"

namespace engine::platform {

namespace {

// The texts of the dialog's view (NativeDialogView.qml).
class DialogViewRef : public ui::ItemRef {
 public:
  explicit DialogViewRef(QObject* view)
      : ItemRef(view, "DialogViewRef", {"title", "message", "positiveText", "destructiveText"}) {}

  void Fill(const DialogRequest& request) const {
    Set("title", request.title);
    Set("message", request.message);
    Set("positiveText", request.positiveButton);
    Set("destructiveText", request.destructiveButton.value_or(QString()));
  }
};

}  // namespace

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
  auto made = ui::Instantiate<QQuickItem>(component, *overlay);
  if (!made) {
    Log::Error(QStringLiteral("native dialog failed to load: %1").arg(made.error));
    return;
  }
  QQuickItem* item = made.object;
  DialogViewRef(item).Fill(request);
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
