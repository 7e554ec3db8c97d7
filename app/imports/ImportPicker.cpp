/*
 * Opens the file picker and passes the file picked to PictureImport, or shows the picker's error
 * in a popup. Busy joins the picker's own flag with the state of the import, and the import's
 * busyChanged is forwarded, so a button bound to busy follows both.
 */
#include "app/imports/ImportPicker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QStandardPaths>

#include "app/core/PlatformServices.h"
#include "app/core/VornUIUtilites.h"
#include "app/imports/PictureImport.h"
#include "engine/core/Log.h"

namespace app {

using engine::platform::FilePickResult;

ImportPicker::ImportPicker(QObject* parent) : QObject(parent) {
  connect(PictureImport::Shared(), &PictureImport::busyChanged, this, &ImportPicker::busyChanged);
}

ImportPicker* ImportPicker::Shared() {
  // Goes null if the application object deletes the picker, so the next call makes a new one
  // instead of returning a dangling pointer.
  static QPointer<ImportPicker> shared;
  if (!shared) shared = new ImportPicker(QCoreApplication::instance());
  return shared;
}

ImportPicker* ImportPicker::create(QQmlEngine*, QJSEngine*) {
  ImportPicker* shared = Shared();
  QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
  return shared;
}

bool ImportPicker::Busy() const { return picking || PictureImport::Shared()->Busy(); }

void ImportPicker::Pick() {
  if (Busy()) return;
  // Raised before PickFile, so even an answer that comes at once finds the flag up and is the one
  // to clear it.
  picking = true;
  emit busyChanged();
  const engine::platform::FilePickRequest request{
      Title, Filters, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)};
  // The answer may come after this object is gone; the guarded pointer then turns it into nothing.
  QPointer<ImportPicker> self(this);
  PlatformServices::PickFile(request, [self](FilePickResult picked) {
    if (!self) return;
    self->picking = false;
    switch (picked.outcome) {
      case FilePickResult::Outcome::Picked:
        // Busy all along: the import takes over before the picker lets go.
        PictureImport::Shared()->ImportFile(picked.path);
        break;
      case FilePickResult::Outcome::Cancelled:
        break;
      case FilePickResult::Outcome::Failed:
        engine::Log::Warning(QStringLiteral("import: %1").arg(picked.error));
        if (VornUIUtilites* ui = VornUIUtilites::Instance())
          ui->ShowDialogue(true, {}, picked.error, QStringLiteral("OK"), {}, nullptr);
        break;
    }
    // After a cancel or a failure no import starts, so this is the signal that tells the buttons
    // the picker is done.
    emit self->busyChanged();
  });
}

}  // namespace app
