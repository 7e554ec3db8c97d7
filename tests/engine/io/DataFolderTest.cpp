/*
 * Checks where the data folder is looked for and how files are written into it. DataFolder takes
 * an explicit override first, then the environment variable, then Qt's application data location.
 * AtomicFile must replace a file as a whole or leave the old one alone and give a reason.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"

using namespace engine;

namespace {

// Returns the owner, group and other permission bits, or 0 when the file cannot be examined, which
// no expected mode equals.
unsigned ModeBits(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

}  // namespace

TEST(DataFolder, OverrideThenEnvironmentThenAppData) {
  QTemporaryDir temp;
  // Neither level of this folder exists yet; Path() is expected to create both.
  const QString fromFlag = temp.filePath("flag/data");
  const QString fromEnv = temp.filePath("env");
  // Set before the override, so the first check shows that the override wins over it.
  qputenv("PLUMVALE_DATA_DIR", fromEnv.toUtf8());

  DataFolder::SetOverride(fromFlag);
  EXPECT_EQ(DataFolder::Path(), fromFlag);
  EXPECT_TRUE(QDir(fromFlag).exists());
  EXPECT_EQ(DataFolder::FilePath("VornSaves/1"), fromFlag + "/VornSaves/1");

  DataFolder::SetOverride({});
  EXPECT_EQ(DataFolder::Path(), fromEnv);

  // Also keeps the variable from reaching later tests in the same process.
  qunsetenv("PLUMVALE_DATA_DIR");
  EXPECT_EQ(DataFolder::Path(),
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath());
}

TEST(AtomicFile, WritesWholeFilesAndLeavesNoTemporaries) {
  QTemporaryDir temp;
  const QString path = temp.filePath("deep/folder/index.json");
  ASSERT_TRUE(AtomicFile::Write(path, "first"));
  // Replaces the first text rather than adding to it.
  ASSERT_TRUE(AtomicFile::Write(path, "second, longer"));
  EXPECT_EQ(AtomicFile::Read(path), QByteArray("second, longer"));
  ASSERT_TRUE(AtomicFile::Write(temp.filePath("deep/folder/secret"), "k", nullptr,
                                AtomicFile::Access::OwnerOnly));
  EXPECT_EQ(ModeBits(temp.filePath("deep/folder/secret")), 0600);
  EXPECT_EQ(QDir(temp.filePath("deep/folder")).entryList(QDir::Files),
            QStringList({"index.json", "secret"}));
}

TEST(AtomicFile, FailureKeepsTheOldFileAndSaysWhy) {
  QTemporaryDir temp;
  // A plain file cannot have children, so a write below it fails whatever rights the user has.
  const QString blocker = temp.filePath("plain-file");
  ASSERT_TRUE(AtomicFile::Write(blocker, "old"));
  for (auto access : {AtomicFile::Access::Default, AtomicFile::Access::OwnerOnly}) {
    QString error;
    EXPECT_FALSE(AtomicFile::Write(blocker + "/child", "x", &error, access));
    EXPECT_FALSE(error.isEmpty());
  }
  EXPECT_EQ(AtomicFile::Read(blocker), QByteArray("old"));
  QString error;
  EXPECT_FALSE(AtomicFile::Read(temp.filePath("missing"), &error));
  EXPECT_FALSE(error.isEmpty());
}
