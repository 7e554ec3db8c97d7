#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <optional>

#include "engine/core/PersistentSingleton.h"
#include "engine/core/Routine.h"
#include "engine/gfx/Texture.h"

namespace app {

// Downloaded preview images kept on the device, keyed by the address they came from, so that a
// thumbnail is fetched from the network only once. The index "imageCache.json" in the data folder
// maps addresses to files; the files sit beside it. Nothing expires and nothing is evicted.
class VornImageCacheManager : public PLUMVALE_PERSISTENT_SINGLETON(VornImageCacheManager) {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString gameDataFileName MEMBER gameDataFileName)

 public:
  using ImageCallback = std::function<void(const std::optional<engine::Texture>&)>;

  explicit VornImageCacheManager(QObject* parent = nullptr);
  ~VornImageCacheManager() override;

  // Where the image of `url` is kept: a file directly in the data folder whose name is derived
  // from the whole address, so two addresses never share a file and no address, however it is
  // written, can name a file outside the folder.
  static QString GetSaveImagePath(const QString& url);
  // The file name alone: a digest of the whole address, "_", and the address's last segment
  // reduced to letters, digits, ".", "-" and "_" (kept for people looking at the folder).
  static QString CacheFileName(const QString& url);

  // Whether `url` is cached with its file present. An entry whose file has gone is dropped from
  // the index (which is rewritten) and the answer is false.
  bool DoesImageExistWithUrl(const QString& url);
  // The cached image, decoded on this thread, at the file's own size; none when `url` is not
  // cached. A file that no longer decodes is dropped like a missing one. `squareDim` is the size
  // the texture is created at before the file's pixels replace it.
  std::optional<engine::Texture> GetImageFromCache(const QString& url, int squareDim);
  // A routine for the caller to own: reads the cached file through a texture download (decoded
  // off the GUI thread), keeps it in `returnImage`, waits one frame and calls `callBack` with it
  // (none when the file could not be read). The caller checks DoesImageExistWithUrl first.
  engine::Routine GetImageFromCacheThreaded(QString url, int squareDim, ImageCallback callBack);

  // Stores `texture` for `url` unless it is cached already; the index is rewritten either way.
  // False when the image could not be encoded or written (nothing is added then).
  bool SaveImageWithUrl(const QString& url, const engine::Texture& texture);
  bool SaveImageWithUrlAsPng(const QString& url, const engine::Texture& texture);
  // JPEG at the encoder's default quality, in a file named as for PNG.
  bool SaveImageWithUrlAsJpeg(const QString& url, const engine::Texture& texture);
  // Stores an image file as it was downloaded (PNG or JPEG bytes that decoded) on the cache's
  // writer thread: atomic writes wait for the disk, which a frame must not. The address counts as
  // cached once its file is written. False when there is nothing to store.
  bool SaveEncodedImageWithUrl(const QString& url, const QByteArray& encoded);
  // Blocks until every background write has finished (tests, and before the app ends).
  void WaitForWrites();

  bool SaveGameData();
  // Replaces the index with the file's content when the file exists.
  void LoadGameData();

  int Count() const { return int(keys.size()); }
  QString JsonPath() const { return jsonPath; }
  const std::optional<engine::Texture>& ReturnImage() const { return returnImage; }
  QString ImgPath() const { return imgPath; }

 protected:
  void Awake() override;

 private:
  enum class Encoding { Png, Jpeg };
  bool Save(const QString& url, const engine::Texture& texture, Encoding encoding);
  bool Store(const QString& url, const QByteArray& bytes);
  QByteArray IndexBytes() const;
  void Drop(const QString& url);

  // The dictionary, with the addresses in the order they were added so the index file keeps
  // its order from one write to the next.
  QHash<QString, QString> imageCache;
  QStringList keys;
  QString gameDataFileName = QStringLiteral("imageCache.json");
  QString jsonPath;
  std::optional<engine::Texture> returnImage;
  QString imgPath;
  // One thread, so the files and the index are written in the order they were asked for.
  QThreadPool writer;
  QSet<QString> writing;
};

}  // namespace app
