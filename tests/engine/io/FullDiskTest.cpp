// A disk that fills up during a save: the save fails with its reason and the file that was there
// before stays as it was. Before, a buffered write succeeded into memory, its final flush failed
// unseen and the commit put an empty file in place of the old one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"
#include "tests/engine/io/FullDisk.h"

using namespace engine;
using namespace engine::iotest;

namespace {

class FullDiskTest : public ::testing::TestWithParam<FullDisk::Kind> {};

// Larger than the room left, so the write fails at its end, not at its first byte; smaller than a
// file's write buffer, which is where a buffered write hid the failure.
const QByteArray kNewText = QByteArray(12 * 1024, 'n');
constexpr qint64 kRoom = 4 * 1024;

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

}  // namespace

TEST_P(FullDiskTest, AWriteThatDoesNotFitFailsAndLeavesTheOldFile) {
  FullDisk disk(GetParam());
  if (disk.Path().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
  const QString path = disk.FilePath(QStringLiteral("data.json"));
  const QByteArray old = R"({"savedImagesList":[{"imageInternalId":"Plumvale_1_0"}]})";

  for (const auto access : {AtomicFile::Access::Default, AtomicFile::Access::OwnerOnly}) {
    SCOPED_TRACE(int(access));
    ASSERT_TRUE(AtomicFile::Write(path, old, nullptr, access));
    disk.Fill(kRoom);
    QString error;
    EXPECT_FALSE(AtomicFile::Write(path, kNewText, &error, access));
    EXPECT_TRUE(error.contains(path) && (error.contains("space") || error.contains("too large")))
        << error.toStdString();
    disk.Free();
    EXPECT_EQ(AtomicFile::Read(path), old);
    EXPECT_EQ(FilesIn(disk.Path()), QStringList{"data.json"}) << "no temporary file is left behind";
    EXPECT_TRUE(AtomicFile::Write(path, kNewText, nullptr, access));
    EXPECT_EQ(AtomicFile::Read(path), kNewText);
  }
}

TEST_P(FullDiskTest, TheSettingsStoreKeepsItsFileAndSavesOnceThereIsRoom) {
  FullDisk disk(GetParam());
  if (disk.Path().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
  const QString path = disk.FilePath(QStringLiteral("settings.json"));
  {
    SettingsStore store(path);
    store.SetInt("rated", 1);
    ASSERT_TRUE(store.Save());
  }
  const std::optional<QByteArray> before = AtomicFile::Read(path);
  ASSERT_TRUE(before);

  SettingsStore store(path);
  store.SetString("brush", QString::fromLatin1(kNewText));
  disk.Fill(kRoom);
  QString error;
  EXPECT_FALSE(store.Save(&error));
  EXPECT_FALSE(error.isEmpty());
  disk.Free();
  EXPECT_EQ(AtomicFile::Read(path), before);
  // What could not be written is still unsaved, and goes out with the next save.
  ASSERT_TRUE(store.Save(&error)) << error.toStdString();
  EXPECT_EQ(SettingsStore(path).GetString("brush"), QString::fromLatin1(kNewText));
  EXPECT_EQ(SettingsStore(path).GetInt("rated"), 1);
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest,
                         ::testing::Values(FullDisk::Kind::Tmpfs, FullDisk::Kind::FileSizeLimit),
                         [](const auto& info) { return std::string(FullDisk::Name(info.param)); });
