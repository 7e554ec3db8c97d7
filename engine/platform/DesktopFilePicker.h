#pragma once

#include <QObject>
#include <QPointer>

#include "engine/platform/FilePicker.h"

class QQmlEngine;

namespace engine::platform {

// The desktop's file picker: Qt Quick's file dialog (the system's own where it has one).
class DesktopFilePicker : public QObject, public FilePicker {
  Q_OBJECT

 public:
  explicit DesktopFilePicker(QQmlEngine* engine, QObject* parent = nullptr);
  // A pick still open is answered as cancelled.
  void Pick(const FilePickRequest& request, std::function<void(FilePickResult)> done) override;

 private slots:
  void OnAccepted();
  void OnRejected();

 private:
  void Finish(FilePickResult result);

  QQmlEngine* engine;
  QPointer<QObject> dialog;
  std::function<void(FilePickResult)> pending;
};

}  // namespace engine::platform
