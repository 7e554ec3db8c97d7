#include "engine/platform/DesktopPhotoPicker.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace engine::platform {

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
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  dialog->setProperty("currentFolder", QUrl::fromLocalFile(pictures));
  connect(dialog, SIGNAL(accepted()), this, SLOT(OnAccepted()));
  connect(dialog, SIGNAL(rejected()), this, SLOT(OnRejected()));
  QMetaObject::invokeMethod(dialog, "open");
}

void DesktopPhotoPicker::OnAccepted() {
  const QUrl file = dialog ? dialog->property("selectedFile").toUrl() : QUrl();
  Finish(LoadThumbnail(file.toLocalFile(), limit));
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
