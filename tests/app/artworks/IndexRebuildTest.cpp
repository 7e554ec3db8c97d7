// The index is a cache of the records kept beside each artwork's files: whatever happened to it,
// the store rebuilds it whole. Before, a rebuilt index kept only what the file names tell (the
// link to the picture, the challenge and the save time were lost) and the artworks dropped out
// of their catalogue rows.
#include "ArtworkStoreFixture.h"

#include "engine/io/AtomicFile.h"
#include "engine/json/JsonWriter.h"

#include <algorithm>

using namespace app;
using namespace app::testing;

namespace {

QStringList RecordsById(std::vector<SavedImage> list) {
  std::sort(list.begin(), list.end(),
            [](const SavedImage& a, const SavedImage& b) { return a.imageInternalId < b.imageInternalId; });
  QStringList records;
  for (const SavedImage& image : list) records << QString::fromUtf8(engine::JsonWriter::Write(image));
  return records;
}

TEST_F(ArtworkStoreTest, ARebuiltIndexEqualsTheOriginalFieldByField) {
  Start();
  SavedPictureModel picture;
  picture.id = 3;
  picture.categoryId = 7;
  picture.preview = QStringLiteral("http://127.0.0.1/media/previews/3.png");
  picture.outline = QStringLiteral("http://127.0.0.1/media/outlines/3.png");
  picture.loaded = true;
  selection.normalPicture = picture;
  const QString first = Save(QStringLiteral("3"), QStringLiteral("Plumvale_3"));
  now = now.addSecs(90);
  selection = {ArtworkSelection::Mode::Challenge, std::nullopt, QStringLiteral("77"), QStringLiteral("5")};
  Save(QStringLiteral("12"), QStringLiteral("Plumvale_12"));
  now = now.addSecs(90);
  selection = {};
  Save(QStringLiteral("4"), QStringLiteral("Plumvale_4"));
  now = now.addSecs(90);
  Save(QStringLiteral("3"), first, qRgb(0, 90, 0));  // continued: a newer time stamp
  store->WaitForWrites();
  const std::vector<SavedImage> original = store->Images().savedImagesList;
  const QStringList expected = RecordsById(original);
  ASSERT_EQ(expected.size(), 3);
  const QByteArray text = IndexText();
  Stop();

  SavedImages firstOnly;
  firstOnly.savedImagesList = {original.front()};
  const std::pair<const char*, std::optional<QByteArray>> damages[] = {
      {"missing", std::nullopt},
      {"empty", QByteArray()},
      {"truncated", text.left(text.size() / 2)},
      {"not JSON", QByteArray("\x89PNG\r\n\x1a\n garbage", 16)},
      {"wrong shape", QByteArray(R"({"savedImagesList":{"imageInternalId":"Plumvale_3_0"}})")},
      {"entries missing", engine::JsonWriter::Write(firstOnly)},
  };
  for (const auto& [damage, content] : damages) {
    SCOPED_TRACE(damage);
    QFile::remove(IndexPath());
    if (content) {
      ASSERT_TRUE(engine::AtomicFile::Write(IndexPath(), *content));
    }
    Start();
    EXPECT_EQ(RecordsById(store->Images().savedImagesList), expected);
    EXPECT_EQ(store->GetExistingMainImageForLibrary(QStringLiteral("3"))->imageInternalId, first);
    EXPECT_EQ(store->GetAllSavedImages().front().imageInternalId, first);
    Stop();
    // The rebuilt index is on disk: the next start reads it as it is.
    Start();
    EXPECT_EQ(RecordsById(store->Images().savedImagesList), expected);
    Stop();
  }
}

}  // namespace
