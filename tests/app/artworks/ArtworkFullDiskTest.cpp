// Saving artworks on a disk that runs full. Before, continuing an artwork on a full disk left an
// empty data.json behind it, and after a restart the artworks had left the library.
#include "ArtworkStoreFixture.h"

#include "engine/io/AtomicFile.h"
#include "tests/engine/io/FullDisk.h"

#include <QSignalSpy>

using namespace app;
using namespace app::testing;
using engine::iotest::FullDisk;

namespace {

class ArtworkFullDiskTest : public ArtworkStoreTest, public ::testing::WithParamInterface<FullDisk::Kind> {};

TEST_P(ArtworkFullDiskTest, ASaveThatDoesNotFitIsToldAndTheIndexStaysWhole) {
  FullDisk disk(GetParam());
  if (disk.Path().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
  engine::DataFolder::SetOverride(disk.Path());
  const QString index = disk.FilePath(QStringLiteral("data.json"));

  Start();
  QStringList ids;
  for (int i = 0; i < 16; ++i) {
    ids << Save(QString::number(i), QStringLiteral("Plumvale_%1").arg(i));
    now = now.addSecs(60);
  }
  store->WaitForWrites();
  const std::optional<QByteArray> before = engine::AtomicFile::Read(index);
  ASSERT_TRUE(before && before->size() > 4096) << "the index must outgrow the room left";

  // Continuing the oldest artwork and starting a new one, with room for a small file but not
  // for the index.
  QSignalSpy failed(store.get(), &VornImagesManager::saveFailed);
  disk.Fill(4096);
  EXPECT_EQ(Save(QStringLiteral("0"), ids.front(), qRgb(0, 0, 255)), ids.front());
  Save(QStringLiteral("50"), QStringLiteral("Plumvale_50"));
  store->WaitForWrites();
  disk.Free();
  QCoreApplication::processEvents();
  EXPECT_GE(failed.size(), 1);
  ASSERT_FALSE(failed.isEmpty());
  EXPECT_FALSE(failed.front().front().toString().isEmpty());
  EXPECT_EQ(engine::AtomicFile::Read(index), before);

  // After a restart every artwork is there (the new one too, where all its files fitted beside
  // the room); once there is room again a save goes through.
  Start();
  const auto& list = store->Images().savedImagesList;
  ASSERT_GE(list.size(), size_t(ids.size()));
  ASSERT_LE(list.size(), size_t(ids.size()) + 1);
  for (size_t i = 0; i < size_t(ids.size()); ++i) EXPECT_EQ(list[i].imageInternalId, ids[int(i)]);
  if (list.size() > size_t(ids.size())) {
    EXPECT_EQ(list.back().imageInternalId, QStringLiteral("Plumvale_50_16"));
  }
  now = now.addSecs(60);
  EXPECT_EQ(Save(QStringLiteral("0"), ids.front(), qRgb(0, 0, 255)), ids.front());
  store->WaitForWrites();
  EXPECT_NE(engine::AtomicFile::Read(index), before);
  Start();
  EXPECT_EQ(store->GetAllSavedImages().front().imageInternalId, ids.front());
}

INSTANTIATE_TEST_SUITE_P(Disks, ArtworkFullDiskTest,
                         ::testing::Values(FullDisk::Kind::Tmpfs, FullDisk::Kind::FileSizeLimit),
                         [](const auto& info) { return std::string(FullDisk::Name(info.param)); });

}  // namespace
