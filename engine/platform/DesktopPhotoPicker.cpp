#include "engine/platform/DesktopPhotoPicker.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "engine/ui/ItemRef.h"

namespace engine::platform {

namespace {

// The settings of Qt Quick's FileDialog that the picker uses.
class FileDialogRef : public ui::ItemRef {
 public:
  explicit FileDialogRef(QObject* dialog) : ItemRef(dialog, "FileDialogRef", {"currentFolder", "selectedFile"}) {}

  void SetCurrentFolder(const QString& path) const { Set("currentFolder", QUrl::fromLocalFile(path)); }
  QString SelectedFile() const { return Get("selectedFile").toUrl().toLocalFile(); }
};

}  // namespace

DesktopPhotoPicker::DesktopPhotoPicker(QQmlEngine* qmlEngine, QObject* parent) : QObject(parent), engine(qmlEngine) {}

void DesktopPhotoPicker::Pick(int maxPixels, std::function<void(PickResult)> done) {
  if (pending) Finish({false, {}, QStringLiteral("Another photo is being picked.")});
  limit = maxPixels;
  pending = std::move(done);
  QQmlComponent component(engine);
  component.setData(
      "import QtQuick.Dialogs\nFileDialog { title: \"Choose a photo\"; "
      "nameFilters: [\"Images (*.png *.jpg *.jpeg *.webp *.bmp)\"] }",
      QUrl());
  dialog = component.create();
  if (!dialog) {
    const QString reason = component.errorString().trimmed();
    QTimer::singleShot(0, this, [this, reason] {
      Finish({false, {}, QStringLiteral("The photo picker is not available: %1").arg(reason)});
    });
    return;
  }
  FileDialogRef(dialog).SetCurrentFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  connect(dialog, SIGNAL(accepted()), this, SLOT(OnAccepted()));
  connect(dialog, SIGNAL(rejected()), this, SLOT(OnRejected()));
  QMetaObject::invokeMethod(dialog, "open");
}

void DesktopPhotoPicker::OnAccepted() {
  Finish(LoadThumbnail(FileDialogRef(dialog).SelectedFile(), limit));
}

void DesktopPhotoPicker::OnRejected() {
  Finish({false, {}, QStringLiteral("No photo was chosen.")});
}

void DesktopPhotoPicker::Finish(PickResult result) {
  if (dialog) dialog->deleteLater();
  dialog = nullptr;
  auto done = std::move(pending);
  pending = nullptr;
  if (done) done(std::move(result));
}

}  // namespace engine::platform
