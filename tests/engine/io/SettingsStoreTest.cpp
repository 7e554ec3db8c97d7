/*
 * Tests a settings store against real files in temporary folders. Values go in through typed
 * setters, reach the disk by an explicit save or when the store is destroyed, and are read back by
 * a new store on the same path. The tests also cover reads with the wrong type and files that do
 * not parse.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"

using namespace engine;

TEST(SettingsStore, ValuesSurviveARestart) {
  QTemporaryDir temp;
  const QString path = temp.filePath("settings.json");
  {
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("rated"), 0);
    EXPECT_EQ(store.GetString("MusicSound", "true"), "true");
    store.SetInt("rated", 1);
    store.SetInt("CurrentMusicTrack", -16);
    store.SetFloat("volume", 0.1f);
    store.SetString("MusicSound", "False");
    store.SetString("empty", "");
    store.SetString("doomed", "x");
    ASSERT_TRUE(store.Save());
    // The key is already on disk at this point, so it is gone later only if the save on
    // destruction also writes deletions.
    store.DeleteKey("doomed");
    store.SetString("unsaved", QString::fromUtf8("é \"q\""));
    // Leaving the scope saves what Save() did not.
  }
  SettingsStore store(path);
  EXPECT_EQ(store.GetInt("rated"), 1);
  // The default has the opposite sign to the stored -16, so falling back to it would show.
  EXPECT_EQ(store.GetInt("CurrentMusicTrack", 16), -16);
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  EXPECT_EQ(store.GetString("MusicSound"), "False");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_FALSE(store.HasKey("doomed"));
  EXPECT_EQ(store.GetString("unsaved"), QString::fromUtf8("é \"q\""));
}

TEST(SettingsStore, AValueReadsOnlyAsItsOwnType) {
  QTemporaryDir temp;
  SettingsStore store(temp.filePath("settings.json"));
  store.SetInt("n", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "7");
  // The stored 3 is not converted to 3.0; a getter of another type returns its default.
  EXPECT_EQ(store.GetFloat("n", -1), -1);
  EXPECT_EQ(store.GetString("n", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetInt("s", -1), -1);
  // Setting a key with a new type replaces the old entry, so the int 3 is gone.
  store.SetString("n", "now text");
  EXPECT_EQ(store.GetInt("n", -1), -1);
  EXPECT_EQ(store.GetString("n"), "now text");
}

TEST(SettingsStore, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  QTemporaryDir temp;
  const QString path = temp.filePath("settings.json");
  // A truncated object, valid JSON whose root is an array, and bytes that are not UTF-8.
  for (const QByteArray& bad : {QByteArray("{\"values\": {\"rated\""), QByteArray("[1]"),
                                QByteArray("\xff\xfe garbage")}) {
    ASSERT_TRUE(AtomicFile::Write(path, bad));
    SettingsStore store(path);
    EXPECT_FALSE(store.HasKey("rated"));
    // The rounds share one path, so each must replace the copy the round before set aside.
    EXPECT_EQ(AtomicFile::Read(path + ".unreadable"), bad);
    store.SetInt("rated", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(path).GetInt("rated"), 2);
    QFile::remove(path);
  }
  // Entries of an unknown shape are skipped, the rest is read.
  ASSERT_TRUE(AtomicFile::Write(path, R"({"values":{"a":{"int":"x"},"b":5,"c":{"int":4}}})"));
  SettingsStore store(path);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c"), 4);
}
