#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace engine::platform {

struct FilePickRequest {
  QString title;
  // As file dialogs take them: "Pictures (*.png *.jpg)".
  QStringList nameFilters;
  // Where the dialog opens; the platform's choice when empty.
  QString folder;
};

struct FilePickResult {
  enum class Outcome { Picked, Cancelled, Failed };
  Outcome outcome = Outcome::Cancelled;
  QString path;   // a local file, when picked
  QString error;  // the full message, when the picker could not be shown

  static FilePickResult Picked(const QString& file) { return {Outcome::Picked, file, {}}; }
  static FilePickResult Cancelled() { return {Outcome::Cancelled, {}, {}}; }
  static FilePickResult Failed(const QString& message) { return {Outcome::Failed, {}, message}; }
};

// Picking one file of the device to open. Reports back once, later.
class FilePicker {
 public:
  virtual ~FilePicker() = default;
  virtual void Pick(const FilePickRequest& request, std::function<void(FilePickResult)> done) = 0;
};

}  // namespace engine::platform
