#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/io/AtomicFile.h"
#include "engine/io/ProtectedStore.h"
#include "engine/io/SettingsStore.h"

using namespace engine;

namespace {

unsigned ModeBits(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

}  // namespace

namespace {

const QString kUser = QStringLiteral(
    R"({"token":"tok-5f2a9c","user_id":"12","email":"ana@example.org","password":"pa55-w0rd","username":"ana"})");

// Collects every line the code under test logs, to check what was said and that no secret was.
class LogCapture {
 public:
  LogCapture() {
    lines().clear();
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
          lines().push_back({type, text});
        });
  }
  ~LogCapture() { qInstallMessageHandler(previous); }
  static std::vector<std::pair<QtMsgType, QString>>& lines() {
    static std::vector<std::pair<QtMsgType, QString>> all;
    return all;
  }
  int Warnings() const {
    int n = 0;
    for (const auto& [type, text] : lines()) n += type == QtWarningMsg;
    return n;
  }
  bool Mentions(const QString& part) const {
    for (const auto& line : lines())
      if (line.second.contains(part)) return true;
    return false;
  }

 private:
  QtMessageHandler previous = nullptr;
};

QByteArray FileBytes(const QString& path) { return AtomicFile::Read(path).value_or(QByteArray()); }

}  // namespace

TEST(ProtectedStore, ValuesSurviveARestartAndNeverLieInTheClear) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  LogCapture log;
  {
    ProtectedStore store(temp.path(), &settings);
    ASSERT_TRUE(store.IsUsable());
    EXPECT_FALSE(store.Has("CurrentUser"));
    store.Set("CurrentUser", kUser);
    ASSERT_TRUE(store.Save());
    if (store.UsesKeyFile()) {
      // The fallback of a machine without a key store: one warning, a key file for the user only.
      EXPECT_EQ(log.Warnings(), 1);
      EXPECT_EQ(ModeBits(store.KeyFilePath()), 0600);
    }
  }
  ProtectedStore reopened(temp.path(), &settings);
  EXPECT_EQ(reopened.Get("CurrentUser"), kUser);

  const QByteArray sealed = FileBytes(reopened.DataFilePath());
  ASSERT_FALSE(sealed.isEmpty());
  for (const char* part : {"pa55-w0rd", "tok-5f2a9c", "ana@example.org", "CurrentUser"})
    EXPECT_FALSE(sealed.contains(part)) << part;
  EXPECT_FALSE(log.Mentions("pa55-w0rd"));
  EXPECT_FALSE(log.Mentions("tok-5f2a9c"));

  reopened.Delete("CurrentUser");
  ASSERT_TRUE(reopened.Save());
  EXPECT_FALSE(ProtectedStore(temp.path(), &settings).Has("CurrentUser"));
}

TEST(ProtectedStore, PlainTextEntryMigratesAtTheNextSave) {
  QTemporaryDir temp;
  const QString settingsPath = temp.filePath("settings.json");
  {
    SettingsStore legacy(settingsPath);
    legacy.SetString("CurrentUser", kUser);
    legacy.SetInt("rated", 1);
  }
  ASSERT_TRUE(FileBytes(settingsPath).contains("pa55-w0rd"));
  {
    SettingsStore settings(settingsPath);
    ProtectedStore store(temp.path(), &settings, ProtectedStore::KeySource::KeyFileOnly);
    EXPECT_TRUE(store.Has("CurrentUser"));
    EXPECT_EQ(store.Get("CurrentUser"), kUser);
    // The sign-in at launch stores the entry again; that save moves it out of the clear.
    store.Set("CurrentUser", kUser);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(settings.HasKey("CurrentUser"));
    EXPECT_EQ(settings.GetInt("rated"), 1);
  }
  EXPECT_FALSE(FileBytes(settingsPath).contains("pa55-w0rd"));
  EXPECT_FALSE(FileBytes(temp.filePath("protected.dat")).contains("pa55-w0rd"));
  SettingsStore settings(settingsPath);
  EXPECT_EQ(ProtectedStore(temp.path(), &settings).Get("CurrentUser"), kUser);
}

TEST(ProtectedStore, ReadingAPlainEntryAloneAlsoMigratesIt) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  settings.SetString("CurrentUser", kUser);
  ASSERT_TRUE(settings.Save());
  {
    ProtectedStore store(temp.path(), &settings, ProtectedStore::KeySource::KeyFileOnly);
    EXPECT_EQ(store.Get("CurrentUser"), kUser);
  }
  EXPECT_FALSE(settings.HasKey("CurrentUser"));
  EXPECT_FALSE(FileBytes(temp.filePath("settings.json")).contains("pa55-w0rd"));
  EXPECT_EQ(ProtectedStore(temp.path(), &settings).Get("CurrentUser"), kUser);
}

TEST(ProtectedStore, TamperedOrForeignFileOpensEmptyAndIsKeptAside) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  {
    ProtectedStore store(temp.path(), &settings, ProtectedStore::KeySource::KeyFileOnly);
    store.Set("CurrentUser", kUser);
    ASSERT_TRUE(store.Save());
  }
  const QString dataPath = temp.filePath("protected.dat");
  const QByteArray good = FileBytes(dataPath);

  QByteArray flipped = good;
  flipped[flipped.size() - 3] = static_cast<char>(flipped[flipped.size() - 3] ^ 0x01);
  QByteArray otherKey(32, '\x07');
  for (const QByteArray& bad : {flipped, good.left(20), QByteArray(kUser.toUtf8())}) {
    ASSERT_TRUE(AtomicFile::Write(dataPath, bad));
    LogCapture log;
    ProtectedStore store(temp.path(), &settings, ProtectedStore::KeySource::KeyFileOnly);
    EXPECT_FALSE(store.Has("CurrentUser"));
    EXPECT_EQ(FileBytes(dataPath + ".unreadable"), bad);
    EXPECT_GE(log.Warnings(), 1);
    EXPECT_FALSE(log.Mentions("pa55-w0rd"));
  }

  // The right file under another key is no better than a damaged one.
  ASSERT_TRUE(AtomicFile::Write(dataPath, good));
  ASSERT_TRUE(AtomicFile::Write(temp.filePath("protected.key"), otherKey, nullptr,
                                AtomicFile::Access::OwnerOnly));
  EXPECT_FALSE(ProtectedStore(temp.path(), &settings).Has("CurrentUser"));
}
