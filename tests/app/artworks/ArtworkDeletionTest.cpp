/*
 * Checks that deleting an artwork removes its files, its index entry and its place in the list
 * while its neighbours stay intact, also when the deletion was interrupted. The tests save three
 * artworks, stop the store, and start it again to see what it makes of the files on disk. For an
 * interruption they build the half-finished state by hand between stop and start. Files are judged
 * by their paths, apart from what the store reports.
 */
#include "ArtworkStoreFixture.h"
#include "engine/io/AtomicFile.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include <QFileInfo>
#include <QImage>

using namespace app;
using app::testing::ArtworkStoreTest;

namespace {

class ArtworkDeletionTest : public ArtworkStoreTest {
 protected:
  // Two artworks of one picture (the second's line art and region map are hard links to the
  // first's) and one of another, saved a minute apart.
  void SaveThree() {
    // The clock moves on between saves so that the three have distinct times; the list order
    // expected later, newest first, rests on that.
    Start();
    first = Save(QStringLiteral("57"), QStringLiteral("Plumvale_57"));
    now = now.addSecs(60);
    second = Save(QStringLiteral("57"), QStringLiteral("Plumvale_57"), qRgb(20, 200, 20));
    now = now.addSecs(60);
    other = Save(QStringLiteral("58"), QStringLiteral("Plumvale_58"));
    Stop();
  }
  // The id alone is enough to derive the file paths, so files can be examined without asking the
  // store, even for an artwork it no longer knows.
  static SavedImage Named(const QString& id) {
    SavedImage image;
    image.imageInternalId = id;
    return image;
  }
  // Decodes the four pictures, so a truncated file fails as a missing one does; the record only
  // has to exist. This is not the opposite of Gone: an artwork with some files removed is neither.
  static bool Whole(const QString& id) {
    const SavedImage image = Named(id);
    for (const QString& path : {image.GetMainImagePath(), image.GetIconImagePath(), image.GetMainOutlinePath(),
                                image.GetRegionImagePath()})
      if (QImage(path, "PNG").isNull()) return false;
    return QFileInfo::exists(image.GetRecordPath());
  }
  // A marker left behind also fails, since the deletion is then not finished.
  static bool Gone(const QString& id) {
    const SavedImage image = Named(id);
    for (const QString& path : image.AllFilePaths())
      if (QFileInfo::exists(path)) return false;
    return !QFileInfo::exists(image.GetDeletionMarkerPath());
  }
  // Reads the index on disk, where ListedIds asks the running store; an index that cannot be read
  // gives an empty list.
  QStringList IndexIds() const {
    QStringList ids;
    if (const auto index = engine::JsonReader::Read<SavedImages>(IndexText()))
      for (const SavedImage& image : index->savedImagesList) ids << image.imageInternalId;
    return ids;
  }
  QStringList ListedIds() {
    QStringList ids;
    for (const SavedImage& image : store->GetAllSavedImages()) ids << image.imageInternalId;
    return ids;
  }

  QString first, second, other;
};

TEST_F(ArtworkDeletionTest, DeletingTakesOneArtworkOutAndLeavesTheOthersWhole) {
  SaveThree();
  Start();
  EXPECT_FALSE(store->DeleteSavedImage(QStringLiteral("Plumvale_99_0")));
  ASSERT_TRUE(store->DeleteSavedImage(first));
  // The list has changed as soon as the call returns; the files and the index are checked only
  // after the pending writes are done.
  EXPECT_EQ(ListedIds(), (QStringList{other, second}));
  store->WaitForWrites();
  EXPECT_TRUE(Gone(first));
  // The second artwork shares hard-linked files with the deleted first one, so this shows that
  // removing one name leaves the other's data readable.
  EXPECT_TRUE(Whole(second));
  EXPECT_TRUE(Whole(other));
  EXPECT_EQ(IndexIds().size(), 2);
  EXPECT_FALSE(IndexIds().contains(first));

  Start();
  EXPECT_EQ(ListedIds(), (QStringList{other, second}));
  // A new artwork of the picture does not take the id of one still listed.
  const QString next = Save(QStringLiteral("57"), QStringLiteral("Plumvale_57"));
  EXPECT_NE(next, second);
}

TEST_F(ArtworkDeletionTest, ADeletionCutShortEndsWholeOrGoneAtTheNextStart) {
  struct Case {
    const char* name;
    bool marker;           // the deletion had begun
    bool indexWithout;     // the index without the artwork had been written
    bool colourLayerGone;  // the first file had been removed
    bool expectGone;
  };
  // The marker alone decides the outcome: with it the deletion is completed at the next start,
  // however far it had come; without it the artwork is kept, and its entry returns to the index.
  const Case cases[] = {
      {"marked, index not yet written", true, false, false, true},
      {"marked, index written, files all there", true, true, false, true},
      {"marked, index written, some files removed", true, true, true, true},
      // The marker could not be written: the files are an artwork the index no longer names.
      {"unmarked, index written", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveThree();
    const SavedImage doomed = Named(second);
    if (c.marker) {
      ASSERT_TRUE(engine::AtomicFile::Write(doomed.GetDeletionMarkerPath(), second.toUtf8()));
    }
    if (c.indexWithout) {
      auto index = engine::JsonReader::Read<SavedImages>(IndexText());
      ASSERT_TRUE(index);
      std::erase_if(index->savedImagesList, [&](const SavedImage& image) { return image.imageInternalId == second; });
      ASSERT_TRUE(engine::AtomicFile::Write(IndexPath(), engine::JsonWriter::Write(*index)));
    }
    if (c.colourLayerGone) {
      ASSERT_TRUE(QFile::remove(doomed.GetMainImagePath()));
    }

    // Starting the store is what finishes or undoes the deletion; the wait makes sure its file
    // changes are on disk before they are checked.
    Start();
    store->WaitForWrites();
    EXPECT_EQ(ListedIds().contains(second), !c.expectGone);
    EXPECT_EQ(IndexIds().contains(second), !c.expectGone);
    EXPECT_TRUE(c.expectGone ? Gone(second) : Whole(second));
    EXPECT_TRUE(Whole(first));
    EXPECT_TRUE(Whole(other));
    EXPECT_EQ(ListedIds().size(), c.expectGone ? 2 : 3);
    Stop();
    // Each case needs empty storage, or the artworks of the previous one would add to the expected
    // 2 or 3. The store is stopped first so that it is not running while its files are removed.
    QDir(Saves()).removeRecursively();
    QFile::remove(IndexPath());
  }
}

}  // namespace
