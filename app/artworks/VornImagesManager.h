#pragma once

#include "app/artworks/ArtworkWriter.h"
#include "app/artworks/SavedImage.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/gfx/Texture.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class WebRequest;
}

namespace app {

// What the user had selected when an artwork is saved: the catalogue picture (normal mode), the
// challenge entry and challenge (challenge mode). The selection registry supplies it.
struct ArtworkSelection {
  enum class Mode { Challenge, Normal };
  Mode mode = Mode::Normal;
  std::optional<SavedPictureModel> normalPicture;
  QString challengePictureId;
  QString challengeId;
};

// The user's saved artworks on the device: four extension-less PNG files per artwork in the
// "VornSaves" folder of the data folder and the "data.json" index listing them. Saves return at
// once; encoding and writing happen on the artwork writer's thread, files before the index.
class VornImagesManager : public PLUMVALE_PERSISTENT_SINGLETON(VornImagesManager) {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString gameDataFileName MEMBER gameDataFileName)

 public:
  explicit VornImagesManager(QObject* parent = nullptr);
  ~VornImagesManager() override;

  // Shown as a toast when a save did not reach the disk.
  static inline const QString SaveFailedText =
      QStringLiteral("Your artwork could not be saved. Free some space on this device and try again.");

  // The name every artwork file begins with; the app's product name unless set.
  static QString ProductName();
  static void SetProductName(const QString& name);
  // The artwork folder, created if missing.
  static QString SaveDirectory();
  static QString GetSaveImagePath(const QString& fileName);

  // The clock save times are read from (the wall clock unless set).
  void SetClock(std::function<QDateTime()> now);

  // Where the current selection comes from; without one it is read from VornGameManager (and is
  // empty when there is none).
  void SetSelectionSource(std::function<ArtworkSelection()> source);

  // Saves an artwork and returns its id: `uniqueName` itself when a record has that id (a
  // continued artwork: only the coloured layer and the icon are rewritten), else a new id made
  // of `uniqueName`, "_" and the number of records sharing its prefix.
  QString SaveThisImageAndReturnName(const engine::Texture& coloredTexture, const engine::Texture& regionTexture,
                                     const engine::Texture& outline, const engine::Texture& iconTex,
                                     const QString& imageName, const QString& uniqueName);

  // The same with the colour layer and the icon made on the writer's thread (a copy of the layer
  // taken off the GUI thread, an icon composed from it), so the GUI thread does no pixel work.
  // The line art and region map are written from the PNG files they were decoded from when they
  // have them.
  using ImageSource = std::function<QImage()>;
  QString SaveThisImageAndReturnName(ImageSource coloredTexture, const engine::Texture& regionTexture,
                                     const engine::Texture& outline, ImageSource icon, const QString& imageName,
                                     const QString& uniqueName);

  // Takes the artwork out of the store: out of the list at once, then (after the saves queued
  // before it) out of the index, and its files removed; a crash on the way leaves it whole or
  // gone, never half. False when no artwork has that id.
  bool DeleteSavedImage(const QString& imageInternalId);

  // The list sorted in place, newest first.
  std::vector<SavedImage>& GetAllSavedImages();
  // The record at `index` of the list's current order, or none.
  const SavedImage* GetSavedImageForIndex(int index) const;
  // The newest record coloured from the backend picture `serverId`, or none.
  const SavedImage* GetExistingMainImageForLibrary(const QString& serverId) const;

  // Asks the backend for the catalogue picture `scratchID` (a picture id) and calls `returnFunc`
  // once with it, or with none after the failure was shown in the popup. A newer call aborts a
  // pending one, whose caller gets none without a popup: nothing failed that the user should
  // hear about. An id that is not a picture id is refused without a request.
  using PictureCallback = std::function<void(std::optional<CategoriesIdResponse::Image>)>;
  void GetImageModelWithScratchID(const QString& scratchID, PictureCallback returnFunc);

  const SavedImages& Images() const { return savedImages; }
  QString JsonPath() const { return jsonPath; }
  bool isWriteInProgress() const { return writer->Pending() > 0; }
  // Blocks until every queued save is on disk (shutdown and tests).
  void WaitForWrites() { writer->WaitUntilIdle(); }

 signals:
  // A save could not write all its files or the index (after the logged error; on the GUI thread).
  void saveFailed(const QString& reason);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadGameData();
  // Adds every artwork whose four files are present and which the list does not name (all of
  // them, for an index that could not be read), and writes the index always or when it grew.
  enum class IndexWrite { Always, WhenListed };
  void ListUnlistedArtworks(IndexWrite write);
  // Ends deletions that a crash interrupted: the artworks of `ids` leave the list and the disk.
  // True when the list changed.
  bool FinishDeletions(const QSet<QString>& ids);
  ArtworkSelection CurrentSelection() const;
  void WriteIndex(std::vector<ArtworkWriter::File> files, const QString& artworkId, bool newArtwork);

  SavedImages savedImages;
  QString gameDataFileName = QStringLiteral("data.json");
  QString jsonPath;
  std::function<ArtworkSelection()> selectionSource;
  std::function<QDateTime()> clock;
  std::unique_ptr<ArtworkWriter> writer;
  // The pending picture-record request.
  QPointer<engine::WebRequest> request;
};

}  // namespace app
