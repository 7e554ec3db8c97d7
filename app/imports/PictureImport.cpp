/*
 * Runs the import on a worker thread and completes it in Finish, which the watcher's signal calls.
 * The watcher pointer doubles as the busy flag: it is set when the work starts and cleared when
 * Finish has taken the result. A good picture is saved as an artwork first, then handed to the
 * GameManager, then announced with imported; a refusal goes to the log, the popup and failed.
 */
#include "app/imports/PictureImport.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>

#include "app/artworks/VornImagesManager.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/imports/ImportedPictures.h"
#include "engine/core/Log.h"

namespace app {

PictureImport* PictureImport::Shared() {
  static QPointer<PictureImport> shared;
  if (!shared) shared = new PictureImport(QCoreApplication::instance());
  return shared;
}

PictureImport* PictureImport::create(QQmlEngine*, QJSEngine*) {
  PictureImport* shared = Shared();
  QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
  return shared;
}

void PictureImport::ImportFile(const QString& path) {
  if (watcher) return;
  const QString folder = Folder();
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  watcher = new QFutureWatcher<Outcome>(this);
  // Connected before setFuture, so the end of a very short import is not missed.
  connect(watcher, &QFutureWatcherBase::finished, this, &PictureImport::Finish);
  // The worker holds copies of the path and the folder and touches no member, so SetFolder during
  // an import does not change where that import writes.
  watcher->setFuture(QtConcurrent::run([path, folder] {
    Outcome outcome;
    outcome.picture = PictureImporter::Import(path, folder, &outcome.error);
    // In the colouring screen's own pixel format already, the pictures become its textures without a conversion on
    // the GUI thread (two 16 MB copies, 20-45 ms).
    if (outcome.picture) {
      outcome.picture->outline = outcome.picture->outline.convertToFormat(QImage::Format_RGBA8888);
      outcome.picture->regions = outcome.picture->regions.convertToFormat(QImage::Format_RGBA8888);
    }
    return outcome;
  }));
  emit busyChanged();
}

void PictureImport::Finish() {
  // A copy, so the reference taken from it stays valid after the watcher is let go.
  const Outcome outcome = watcher->result();
  const std::optional<ImportedPicture>& picture = outcome.picture;
  // The watcher is the sender of the signal being handled, so its deletion waits for the event
  // loop. The pointer is cleared at once, before busyChanged, so listeners already read Busy as
  // false.
  watcher->deleteLater();
  watcher = nullptr;
  emit busyChanged();
  VornUIUtilites* ui = VornUIUtilites::Instance();
  // This stops the preloader's time-out as well; left running, it would later put the connection
  // message in the popup.
  if (ui) ui->HidePreloader();
  if (!picture) {
    const QString& message = outcome.error;
    engine::Log::Warning(QStringLiteral("import: %1").arg(message));
    if (ui) ui->ShowDialogue(true, {}, message, QStringLiteral("OK"), {}, nullptr);
    emit failed(message);
    return;
  }
  ColoringPageConfig page;
  page.name = QString::number(picture->id);
  page.scratchID = page.name;
  // For id -3 the name is "-3" and this is the product name followed by "_-3". It remains the
  // page's id only when StartArtwork finds no store.
  page.UniqueId = VornImagesManager::ProductName() + QLatin1Char('_') + page.name;
  page.OutlineTexture = engine::Texture(picture->outline, engine::FilterMode::Point);
  page.RegionTexture = engine::Texture(picture->regions, engine::FilterMode::Point);
  // Saved artworks of it name it like a catalogue picture, by its (negative) id.
  if (VornGameManager* registry = VornGameManager::Instance()) {
    CategoriesIdResponse::Image selected;
    selected.id = picture->id;
    selected.categoryId = 0;
    selected.loaded = true;
    registry->currentlySelectedNormalPicture = selected;
    registry->currentGameMode = GameMode::normal;
  }
  // Listed in My Work at once, it is saved under this artwork's id from now on.
  page.UniqueId = ImportedPictures::StartArtwork(page);
  if (GameManager* game = GameManager::Instance()) game->SetPage(page);
  else engine::Log::Error(QStringLiteral("import: no GameManager to open picture %1 with").arg(picture->id));
  emit imported(picture->id);
}

}  // namespace app
