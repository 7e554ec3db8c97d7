#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include "app/imports/PictureImporter.h"

class QQmlEngine;
class QJSEngine;

namespace app {

// Imports a picked picture file off the GUI thread and opens it on the colouring screen; a refusal is shown as a
// message and leaves every other artwork as it was. One for the whole app: `Shared()` in C++, `PictureImport` in
// QML (an Import button calls ImportFile with the picker's file).
class PictureImport : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool busy READ Busy NOTIFY busyChanged)

 public:
  static PictureImport* Shared();
  static PictureImport* create(QQmlEngine*, QJSEngine*);

  // Ignored while an import is on its way.
  Q_INVOKABLE void ImportFile(const QString& path);
  bool Busy() const { return watcher != nullptr; }
  // Where imports go; the data folder's Imports folder unless set (tests).
  void SetFolder(const QString& folder) { importsFolder = folder; }
  QString Folder() const { return importsFolder.isEmpty() ? PictureImporter::DefaultFolder() : importsFolder; }

 signals:
  void busyChanged();
  // The picture is stored and handed to the colouring screen.
  void imported(int id);
  void failed(const QString& message);

 private:
  explicit PictureImport(QObject* parent) : QObject(parent) {}
  void Finish();

  struct Outcome {
    std::optional<ImportedPicture> picture;
    QString error;
  };
  QString importsFolder;
  QFutureWatcher<Outcome>* watcher = nullptr;
};

}  // namespace app
