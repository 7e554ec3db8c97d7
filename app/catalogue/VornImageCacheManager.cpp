#include "app/catalogue/VornImageCacheManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QUrl>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/net/WebRequest.h"

namespace app {

namespace {

// The index file: two arrays of equal length in matching order.
struct ImageCacheIndex {
  QStringList m_keys;
  QStringList m_values;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("m_keys", m_keys);
    f("m_values", m_values);
  }
};

// Long enough for a readable hint, short enough that digest and hint stay far below the
// 255-byte name limit of every file system the app runs on.
constexpr int HintLength = 60;

QString LastSegment(const QString& url) {
  // The query and fragment belong to the address, not to the file: they are in the digest.
  const QUrl parsed(url);
  const QString path = parsed.isValid() ? parsed.path() : url;
  return path.section(QLatin1Char('/'), -1);
}

QString Hint(const QString& segment) {
  QString hint;
  for (const QChar c : segment) {
    if (hint.size() >= HintLength) break;
    const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                       (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                       (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                       c == QLatin1Char('_') || c == QLatin1Char('.');
    if (plain) hint.append(c);
  }
  // A name made only of dots would read as "this folder" or "the parent folder" after the digest
  // is stripped by a careless tool; keep dots only inside the hint.
  while (hint.startsWith(QLatin1Char('.'))) hint.remove(0, 1);
  return hint;
}

}  // namespace

VornImageCacheManager::VornImageCacheManager(QObject* parent)
    : engine::PersistentSingleton<VornImageCacheManager>(parent) {
  writer.setMaxThreadCount(1);
}

VornImageCacheManager::~VornImageCacheManager() {
  WaitForWrites();
}

void VornImageCacheManager::Awake() {
  jsonPath = engine::DataFolder::FilePath(gameDataFileName);
  LoadGameData();
}

QString VornImageCacheManager::CacheFileName(const QString& url) {
  const QByteArray digest =
      QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  const QString hint = Hint(LastSegment(url));
  QString name = QString::fromLatin1(digest);
  if (!hint.isEmpty()) name += QLatin1Char('_') + hint;
  return name;
}

QString VornImageCacheManager::GetSaveImagePath(const QString& url) {
  return engine::DataFolder::FilePath(CacheFileName(url));
}

bool VornImageCacheManager::DoesImageExistWithUrl(const QString& url) {
  if (!imageCache.contains(url)) return false;
  // The path is computed again rather than read from the index, so an index edited by hand can
  // never make the cache read a file elsewhere.
  if (QFileInfo(GetSaveImagePath(url)).isFile()) return true;
  Drop(url);
  return false;
}

void VornImageCacheManager::Drop(const QString& url) {
  imageCache.remove(url);
  keys.removeOne(url);
  SaveGameData();
}

std::optional<engine::Texture> VornImageCacheManager::GetImageFromCache(const QString& url, int squareDim) {
  if (!DoesImageExistWithUrl(url)) return std::nullopt;
  const QString path = GetSaveImagePath(url);
  QString error;
  const auto bytes = engine::AtomicFile::Read(path, &error);
  std::optional<engine::Texture> texture;
  if (bytes) texture = engine::Texture::Decode(*bytes, &error);
  if (!texture) {
    // A file that is there but unreadable would otherwise stand for the image for ever; dropping
    // it lets the caller download the image again.
    engine::Log::Warning(QStringLiteral("image cache: %1 does not read (%2); dropped").arg(path, error));
    Drop(url);
    return std::nullopt;
  }
  Q_UNUSED(squareDim);  // the decoded file's own size replaces the size it was created at
  return texture;
}

engine::Routine VornImageCacheManager::GetImageFromCacheThreaded(QString url, int squareDim,
                                                                 ImageCallback callBack) {
  Q_UNUSED(squareDim);
  QPointer<VornImageCacheManager> self(this);
  const QString path = GetSaveImagePath(url);
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl::fromLocalFile(path));
  request.DownloadTexture(engine::FilterMode::Point);
  request.Send();
  co_await request;
  std::optional<engine::Texture> texture;
  if (request.IsSuccess() && request.GetTexture()) texture = request.GetTexture();
  if (self) {
    self->returnImage = texture;
    self->imgPath = path;
    // As for the direct read: a file that no longer decodes is dropped, so it is fetched again.
    if (!texture && self->imageCache.contains(url)) {
      engine::Log::Warning(QStringLiteral("image cache: %1 does not read; dropped").arg(path));
      self->Drop(url);
    }
  }
  co_await engine::NextFrame{};
  if (callBack) callBack(texture);
}

bool VornImageCacheManager::SaveImageWithUrl(const QString& url, const engine::Texture& texture) {
  return Save(url, texture, Encoding::Png);
}

bool VornImageCacheManager::SaveImageWithUrlAsPng(const QString& url, const engine::Texture& texture) {
  return Save(url, texture, Encoding::Png);
}

bool VornImageCacheManager::SaveImageWithUrlAsJpeg(const QString& url, const engine::Texture& texture) {
  return Save(url, texture, Encoding::Jpeg);
}

bool VornImageCacheManager::Save(const QString& url, const engine::Texture& texture, Encoding encoding) {
  if (DoesImageExistWithUrl(url)) {
    SaveGameData();
    return true;
  }
  return Store(url, encoding == Encoding::Png ? texture.EncodePng() : texture.EncodeJpeg());
}

bool VornImageCacheManager::SaveEncodedImageWithUrl(const QString& url, const QByteArray& encoded) {
  if (DoesImageExistWithUrl(url) || writing.contains(url)) return true;
  if (encoded.isEmpty()) {
    engine::Log::Warning(QStringLiteral("image cache: nothing to store for %1").arg(url));
    return false;
  }
  writing.insert(url);
  const QString path = GetSaveImagePath(url);
  QPointer<VornImageCacheManager> self(this);
  writer.start([self, url, path, encoded] {
    QString error;
    const bool written = engine::AtomicFile::Write(path, encoded, &error);
    if (!written) engine::Log::Warning(QStringLiteral("image cache: cannot write %1: %2").arg(path, error));
    // Back on the GUI thread: record the file and write the index after it, on this thread again.
    QMetaObject::invokeMethod(qApp, [self, url, path, written] {
      if (!self) return;
      self->writing.remove(url);
      if (!written) return;
      if (!self->imageCache.contains(url)) self->keys.append(url);
      self->imageCache.insert(url, path);
      const QString indexPath = self->jsonPath;
      const QByteArray index = self->IndexBytes();
      self->writer.start([indexPath, index] {
        QString indexError;
        if (!engine::AtomicFile::Write(indexPath, index, &indexError))
          engine::Log::Warning(
              QStringLiteral("image cache: cannot write the index %1: %2").arg(indexPath, indexError));
      });
    });
  });
  return true;
}

void VornImageCacheManager::WaitForWrites() {
  // A finished file posts its record to the GUI thread, which may queue the index: drain both.
  do {
    writer.waitForDone();
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
  } while (!writing.isEmpty() || writer.activeThreadCount() > 0);
}

bool VornImageCacheManager::Store(const QString& url, const QByteArray& bytes) {
  bool stored = true;
  const QString path = GetSaveImagePath(url);
  QString error;
  if (bytes.isEmpty()) {
    engine::Log::Warning(QStringLiteral("image cache: nothing to store for %1").arg(url));
    stored = false;
  } else if (!engine::AtomicFile::Write(path, bytes, &error)) {
    engine::Log::Warning(QStringLiteral("image cache: cannot write %1: %2").arg(path, error));
    stored = false;
  } else {
    if (!imageCache.contains(url)) keys.append(url);
    imageCache.insert(url, path);
  }
  // A picture the index on disk does not name is not kept beyond this run.
  return SaveGameData() && stored;
}

QByteArray VornImageCacheManager::IndexBytes() const {
  ImageCacheIndex index;
  index.m_keys = keys;
  for (const QString& key : keys) index.m_values.append(imageCache.value(key));
  return engine::JsonWriter::Write(index);
}

bool VornImageCacheManager::SaveGameData() {
  if (jsonPath.isEmpty()) jsonPath = engine::DataFolder::FilePath(gameDataFileName);
  QString error;
  if (engine::AtomicFile::Write(jsonPath, IndexBytes(), &error)) return true;
  engine::Log::Warning(QStringLiteral("image cache: cannot write the index %1: %2").arg(jsonPath, error));
  return false;
}

void VornImageCacheManager::LoadGameData() {
  if (jsonPath.isEmpty()) jsonPath = engine::DataFolder::FilePath(gameDataFileName);
  if (!QFileInfo::exists(jsonPath)) return;
  QString error;
  const auto bytes = engine::AtomicFile::Read(jsonPath, &error);
  const auto index = bytes ? engine::JsonReader::Read<ImageCacheIndex>(*bytes, &error) : std::nullopt;
  if (!index) {
    // The files are still there; an empty index only means they are downloaded once more.
    engine::Log::Warning(
        QStringLiteral("image cache: the index %1 does not read (%2); starting empty").arg(jsonPath, error));
    imageCache.clear();
    keys.clear();
    return;
  }
  imageCache.clear();
  keys.clear();
  const qsizetype pairs = qMin(index->m_keys.size(), index->m_values.size());
  for (qsizetype i = 0; i < pairs; ++i) {
    const QString& key = index->m_keys[i];
    if (key.isEmpty()) continue;
    if (!imageCache.contains(key)) keys.append(key);
    imageCache.insert(key, index->m_values[i]);
  }
}

}  // namespace app
