#include "engine/platform/DesktopFilePicker.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include "engine/ui/ItemRef.h"

namespace engine::platform {

namespace {

// The settings of Qt Quick's FileDialog that the picker uses.
class FileDialogRef : public ui::ItemRef {
 public:
  explicit FileDialogRef(QObject* dialog)
      : ItemRef(dialog, "FileDialogRef", {"title", "nameFilters", "currentFolder", "selectedFile", "parentWindow"}) {}

  void SetTitle(const QString& title) const { Set("title", title); }
  void SetNameFilters(const QStringList& filters) const { Set("nameFilters", filters); }
  void SetCurrentFolder(const QString& path) const { Set("currentFolder", QUrl::fromLocalFile(path)); }
  QString SelectedFile() const { return Get("selectedFile").toUrl().toLocalFile(); }
  void SetParentWindow(QWindow* window) const { Set("parentWindow", QVariant::fromValue(window)); }
};

// Qt Quick's own dialog (where the platform has none) is drawn inside a window of the app: the one in front.
QWindow* AppWindow() {
  if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) return focused;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (qobject_cast<QQuickWindow*>(window) && window->isVisible()) return window;
  return nullptr;
}

}  // namespace

DesktopFilePicker::DesktopFilePicker(QQmlEngine* qmlEngine, QObject* parent) : QObject(parent), engine(qmlEngine) {}

void DesktopFilePicker::Pick(const FilePickRequest& request, std::function<void(FilePickResult)> done) {
  if (pending) Finish(FilePickResult::Cancelled());
  pending = std::move(done);
  QQmlComponent component(engine);
  component.setData("import QtQuick.Dialogs\nFileDialog {}", QUrl());
  dialog = component.create();
  if (!dialog) {
    const QString reason = component.errorString().trimmed();
    QTimer::singleShot(0, this, [this, reason] {
      Finish(FilePickResult::Failed(QStringLiteral("The file picker is not available: %1").arg(reason)));
    });
    return;
  }
  // Owned by the picker: one left open goes with it.
  dialog->setParent(this);
  const FileDialogRef settings(dialog);
  settings.SetTitle(request.title);
  if (!request.nameFilters.isEmpty()) settings.SetNameFilters(request.nameFilters);
  if (!request.folder.isEmpty()) settings.SetCurrentFolder(request.folder);
  // Owned by the picker, the dialog has no window of its own to open in.
  if (QWindow* window = AppWindow()) settings.SetParentWindow(window);
  connect(dialog, SIGNAL(accepted()), this, SLOT(OnAccepted()));
  connect(dialog, SIGNAL(rejected()), this, SLOT(OnRejected()));
  QMetaObject::invokeMethod(dialog, "open");
}

void DesktopFilePicker::OnAccepted() {
  const QString file = FileDialogRef(dialog).SelectedFile();
  Finish(file.isEmpty() ? FilePickResult::Cancelled() : FilePickResult::Picked(file));
}

void DesktopFilePicker::OnRejected() { Finish(FilePickResult::Cancelled()); }

void DesktopFilePicker::Finish(FilePickResult result) {
  if (dialog) dialog->deleteLater();
  dialog = nullptr;
  auto done = std::move(pending);
  pending = nullptr;
  if (done) done(std::move(result));
}

}  // namespace engine::platform
