/*
 * Drives the image cache through its public calls and checks both what it hands back and what it
 * leaves on disk. Each test gets a temporary data folder and a woken cache. A restart is played by
 * disposing of that cache and making another over the same folder, so what the new one knows comes
 * from the files. Several tests delete, damage or rewrite those files between calls to see which
 * entries the cache then drops. Threaded reads need the frame loop stepped until they call back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "app/catalogue/VornImageCacheManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/DataFolder.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace app;
using engine::Color32;
using engine::DataFolder;
using engine::Texture;

namespace {

Texture Solid(Color32 colour, int edge = 16) {
  return Texture(edge, edge, colour);
}

// Reads the index from disk on every call, so a test sees what was written and not what the cache
// holds in memory. A missing file and broken JSON both give an empty object, so an empty key list
// alone does not prove that an index exists.
QJsonObject IndexFile() {
  QFile file(DataFolder::FilePath(QStringLiteral("imageCache.json")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

// `folder` is declared first and so destroyed last: its files outlive the loop. The cache is a
// plain pointer that TearDown disposes of.
class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Set before Make, so that the cache wakes in the temporary folder and not in the usual one.
    DataFolder::SetOverride(folder.path());
    cache = Make();
  }
  void TearDown() override {
    Dispose(cache);
    // Undone last, once the cache is gone: the override is set through a static call and would
    // otherwise carry over into the next test.
    DataFolder::SetOverride({});
  }
  VornImageCacheManager* Make() {
    auto* made = new VornImageCacheManager;
    made->Wake();
    return made;
  }
  // Steps the loop once after Destroy so that the engine can finish the removal. The pointer must
  // not be used afterwards; a test that disposes of `cache` assigns a new one at once, because
  // TearDown disposes of whatever it holds.
  void Dispose(VornImageCacheManager* manager) {
    manager->Destroy();
    loop.Step();
  }

  QTemporaryDir folder;
  engine::FrameLoop loop;
  VornImageCacheManager* cache = nullptr;
};

TEST_F(ImageCacheTest, SavedImageComesBackAndOutlivesARestart) {
  const QString url = QStringLiteral("http://127.0.0.1:9/media/previews/12.png");
  EXPECT_FALSE(cache->DoesImageExistWithUrl(url));
  ASSERT_TRUE(cache->SaveImageWithUrl(url, Solid({200, 10, 30, 255}, 24)));
  auto image = cache->GetImageFromCache(url, 256);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), 24);  // the file's own size, not the size asked for
  EXPECT_EQ(image->GetPixel32(3, 3), (Color32{200, 10, 30, 255}));

  const QJsonObject index = IndexFile();
  // The index is two parallel arrays: the address at one position of m_keys belongs to the file
  // path at the same position of m_values.
  ASSERT_EQ(index.value("m_keys").toArray(), QJsonArray({url}));
  EXPECT_EQ(index.value("m_values").toArray(), QJsonArray({VornImageCacheManager::GetSaveImagePath(url)}));

  Dispose(cache);
  cache = Make();
  EXPECT_EQ(cache->Count(), 1);
  EXPECT_TRUE(cache->DoesImageExistWithUrl(url));
}

// The file is deleted behind the cache's back, so memory and index still list it. The failed read
// is what drops the entry, and it rewrites the index at once, leaving only `kept`.
TEST_F(ImageCacheTest, EntryWhoseFileWentIsDroppedAndStoredAgain) {
  const QString kept = QStringLiteral("http://h/p/1.png");
  const QString lost = QStringLiteral("http://h/p/2.png");
  ASSERT_TRUE(cache->SaveImageWithUrl(kept, Solid({1, 2, 3, 255})));
  ASSERT_TRUE(cache->SaveImageWithUrl(lost, Solid({4, 5, 6, 255})));
  ASSERT_TRUE(QFile::remove(VornImageCacheManager::GetSaveImagePath(lost)));

  EXPECT_FALSE(cache->GetImageFromCache(lost, 64));
  EXPECT_EQ(IndexFile().value("m_keys").toArray(), QJsonArray({kept}));
  // Had the stale entry stayed, this save would count as already cached and write no picture.
  // Reading back 7, 8, 9 instead of 4, 5, 6 shows that a new file was made.
  EXPECT_TRUE(cache->SaveImageWithUrl(lost, Solid({7, 8, 9, 255})));
  EXPECT_EQ(cache->GetImageFromCache(lost, 64)->GetPixel32(0, 0), (Color32{7, 8, 9, 255}));
}

TEST_F(ImageCacheTest, FileThatNoLongerDecodesIsDroppedInsteadOfServed) {
  const QString url = QStringLiteral("http://h/p/broken.png");
  ASSERT_TRUE(cache->SaveImageWithUrl(url, Solid({1, 2, 3, 255})));
  QFile file(VornImageCacheManager::GetSaveImagePath(url));
  // The file stays in place with other contents, so the read gets past a check for existence and
  // fails at decoding.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("not an image");
  file.close();
  EXPECT_FALSE(cache->GetImageFromCache(url, 64));
  EXPECT_FALSE(cache->DoesImageExistWithUrl(url));
  EXPECT_TRUE(IndexFile().value("m_keys").toArray().isEmpty());
}

TEST_F(ImageCacheTest, SavingACachedAddressAgainWritesOnlyTheIndex) {
  const QString url = QStringLiteral("http://h/p/3.png");
  ASSERT_TRUE(cache->SaveImageWithUrl(url, Solid({10, 20, 30, 255})));
  // Removed only so that its return proves the second save wrote the index. That save offers grey
  // as JPEG, yet the exact 10, 20, 30 of the first picture comes back, so the picture file was
  // left alone.
  QFile::remove(DataFolder::FilePath(QStringLiteral("imageCache.json")));
  EXPECT_TRUE(cache->SaveImageWithUrlAsJpeg(url, Solid({90, 90, 90, 255})));
  EXPECT_EQ(cache->GetImageFromCache(url, 64)->GetPixel32(1, 1), (Color32{10, 20, 30, 255}));
  EXPECT_EQ(IndexFile().value("m_keys").toArray(), QJsonArray({url}));
}

TEST_F(ImageCacheTest, JpegKeepsTheNameOfItsAddress) {
  const QString url = QStringLiteral("http://h/challenge/entry.png");
  ASSERT_TRUE(cache->SaveImageWithUrlAsJpeg(url, Solid({250, 250, 250, 255}, 32)));
  const QString path = VornImageCacheManager::GetSaveImagePath(url);
  EXPECT_TRUE(path.endsWith(QStringLiteral("_entry.png")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(3).startsWith("\xFF\xD8\xFF"));  // JPEG, whatever the name says
  auto image = cache->GetImageFromCache(url, 64);
  ASSERT_TRUE(image);
  // JPEG is lossy, so the red channel may drift: 247 to 253 passes.
  EXPECT_NEAR(image->GetPixel32(5, 5).r, 250, 3);
}

TEST_F(ImageCacheTest, AddressesSharingALastSegmentKeepTheirOwnFiles) {
  const QString a = QStringLiteral("http://h/category/1/preview.png");
  const QString b = QStringLiteral("http://h/category/2/preview.png");
  // Differs from `b` only in its query, so the query has to count towards the file name too;
  // otherwise the blue picture would share the green one's file.
  const QString c = QStringLiteral("http://h/category/2/preview.png?size=big");
  ASSERT_TRUE(cache->SaveImageWithUrl(a, Solid({255, 0, 0, 255})));
  ASSERT_TRUE(cache->SaveImageWithUrl(b, Solid({0, 255, 0, 255})));
  ASSERT_TRUE(cache->SaveImageWithUrl(c, Solid({0, 0, 255, 255})));
  EXPECT_EQ(cache->GetImageFromCache(a, 8)->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(cache->GetImageFromCache(b, 8)->GetPixel32(0, 0), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(cache->GetImageFromCache(c, 8)->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
}

TEST_F(ImageCacheTest, CraftedAddressesStayInsideTheDataFolder) {
  const QString root = QDir(folder.path()).canonicalPath();
  const QStringList crafted = {
      QStringLiteral("http://h/a/../../../../etc/passwd"),
      QStringLiteral("http://h/a/.."),
      QStringLiteral("http://h/a/"),
      QStringLiteral(""),
      QStringLiteral("/"),
      QStringLiteral("../../outside.png"),
      QStringLiteral("http://h/a\\..\\..\\outside.png"),
      QStringLiteral("http://h/%2e%2e%2f%2e%2e%2foutside.png"),
      QStringLiteral("http://h/imageCache.json"),
      QStringLiteral("http://h/x/") + QString(400, QLatin1Char('n')) + QStringLiteral(".png"),
      QStringLiteral("http://h/..%00/..."),
  };
  int colour = 0;
  for (const QString& url : crafted) {
    SCOPED_TRACE(url.left(80).toStdString());
    const QString name = VornImageCacheManager::CacheFileName(url);
    EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')));
    // The address with 400 letters in its last segment is the one that tests this: common file
    // systems refuse names over 255 bytes.
    EXPECT_LE(name.size(), 100);
    const QFileInfo where(VornImageCacheManager::GetSaveImagePath(url));
    // Canonical paths have links and `..` resolved, so a path that climbs out of the folder cannot
    // match by its spelling.
    EXPECT_EQ(QDir(where.absolutePath()).canonicalPath(), root);
    ASSERT_TRUE(cache->SaveImageWithUrl(url, Solid({std::uint8_t(++colour), 0, 0, 255})));
    EXPECT_TRUE(where.exists());
  }
  // Nothing was written beside the data folder, and the index itself was not overwritten.
  EXPECT_EQ(QDir(folder.path() + QStringLiteral("/..")).entryList({QStringLiteral("outside.png")}).size(), 0);
  // Eleven addresses must give eleven keys, the empty one included. Two that were folded into one
  // entry would show up here as a smaller count.
  EXPECT_EQ(IndexFile().value("m_keys").toArray().size(), crafted.size());
  for (const QString& url : crafted) EXPECT_TRUE(cache->DoesImageExistWithUrl(url));
}

TEST_F(ImageCacheTest, IndexEntriesPointingElsewhereAreNotFollowed) {
  // A hand-edited index cannot make the cache read an arbitrary file: paths are always derived
  // from the address.
  QTemporaryDir elsewhere;
  const QString foreign = elsewhere.filePath(QStringLiteral("secret.png"));
  ASSERT_TRUE(Solid({9, 9, 9, 255}).Image().save(foreign, "PNG"));
  const QString url = QStringLiteral("http://h/p/secret.png");
  QFile index(DataFolder::FilePath(QStringLiteral("imageCache.json")));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  // Plants an entry whose address is ordinary but whose path names a real, decodable picture in
  // another folder.
  index.write(
      QJsonDocument(QJsonObject{{"m_keys", QJsonArray{url}}, {"m_values", QJsonArray{foreign}}}).toJson());
  index.close();
  Dispose(cache);
  cache = Make();
  // Nothing was saved for this address, so the path derived from it has no file and the read gives
  // nothing. Following m_values would have returned the 9, 9, 9 picture.
  EXPECT_FALSE(cache->GetImageFromCache(url, 8));
  // Giving up the entry must not delete the file it pointed to.
  EXPECT_TRUE(QFileInfo::exists(foreign));
}

TEST_F(ImageCacheTest, UnreadableIndexStartsEmpty) {
  QFile index(DataFolder::FilePath(QStringLiteral("imageCache.json")));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  // JSON cut off inside an array. The new cache has to treat it as no entries and still accept a
  // save.
  index.write("{\"m_keys\": [");
  index.close();
  Dispose(cache);
  cache = Make();
  EXPECT_EQ(cache->Count(), 0);
  EXPECT_TRUE(cache->SaveImageWithUrl(QStringLiteral("http://h/p/1.png"), Solid({1, 1, 1, 255})));
}

// The threaded read needs a component to own it, as a list cell would.
class Owner : public engine::Component {};

// Runs the threaded read of `url` under `owner` until it calls back; the number of calls and what
// came back are returned through the arguments.
void ReadThreaded(VornImageCacheManager* cache, engine::FrameLoop& loop, Owner* owner, const QString& url,
                  int& calls, std::optional<Texture>& received) {
  // Only `calls` is reset. `received` keeps its old value until the callback overwrites it, so
  // finding it empty after an earlier success shows that the callback really passed nothing. Both
  // are captured by reference and must outlive the routine.
  calls = 0;
  owner->StartRoutine(cache->GetImageFromCacheThreaded(url, 256, [&](const std::optional<Texture>& t) {
    ++calls;
    received = t;
  }));
  // An ASSERT in a helper ends only the helper: on a timeout the test is marked failed but its
  // next lines still run.
  ASSERT_TRUE(engine::nettest::SpinUntil([&] {
    loop.Step();
    return calls > 0;
  }));
}

TEST_F(ImageCacheTest, ThreadedReadCallsBackAFrameLaterWithAPointSampledImage) {
  const QString url = QStringLiteral("http://h/challenges/4.png");
  ASSERT_TRUE(cache->SaveImageWithUrlAsPng(url, Solid({12, 34, 56, 255}, 40)));
  auto* owner = new Owner;
  owner->Wake();
  int calls = 0;
  std::optional<Texture> received;
  ReadThreaded(cache, loop, owner, url, calls, received);
  ASSERT_TRUE(received);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(received->Width(), 40);
  EXPECT_EQ(received->Filter(), engine::FilterMode::Point);
  EXPECT_EQ(received->GetPixel32(0, 0), (Color32{12, 34, 56, 255}));
  ASSERT_TRUE(cache->ReturnImage());
  EXPECT_EQ(cache->ImgPath(), VornImageCacheManager::GetSaveImagePath(url));

  // A file that is not there calls back with nothing rather than never.
  ReadThreaded(cache, loop, owner, QStringLiteral("http://h/none.png"), calls, received);
  EXPECT_FALSE(received);

  // A cached file that no longer decodes is dropped here too, so the next save stores it again.
  const QString broken = QStringLiteral("http://h/challenges/5.png");
  ASSERT_TRUE(cache->SaveImageWithUrlAsPng(broken, Solid({1, 2, 3, 255}, 8)));
  QFile file(VornImageCacheManager::GetSaveImagePath(broken));
  // In Qt, WriteOnly on its own truncates as well, so nothing of the PNG remains behind the text.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not an image");
  file.close();
  ReadThreaded(cache, loop, owner, broken, calls, received);
  EXPECT_FALSE(received);
  EXPECT_FALSE(cache->DoesImageExistWithUrl(broken));
  owner->Destroy();
  loop.Step();
}

}  // namespace
