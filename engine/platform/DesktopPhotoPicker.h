#pragma once

#include <QObject>
#include <QPointer>

#include "engine/platform/PhotoPicker.h"

class QQmlEngine;

namespace engine::platform {

// The desktop's photo picker: a file dialog opened in the user's pictures folder.
class DesktopPhotoPicker : public QObject, public PhotoPicker {
  Q_OBJECT

 public:
  explicit DesktopPhotoPicker(QQmlEngine* engine, QObject* parent = nullptr);
  void Pick(int maxPixels, std::function<void(PickResult)> done) override;

 private slots:
  void OnAccepted();
  void OnRejected();

 private:
  void Finish(PickResult result);

  QQmlEngine* engine;
  QPointer<QObject> dialog;
  int limit = 0;
  std::function<void(PickResult)> pending;
};

}  // namespace engine::platform
