/*
 * Checks that ProtectedStore keeps its values sealed on disk, takes over entries left in plain
 * text in SettingsStore, and copes with damaged files, wrong keys and a silent key store. The key
 * comes from a platform key store, played here by FakeKeyStore, or from a key file beside the
 * data. Most tests close one store and open another on the same folder, since the key is chosen
 * and the sealed file opened at construction. LogCapture and the raw file bytes show whether a
 * secret leaked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/io/AtomicFile.h"
#include "engine/io/ProtectedStore.h"
#include "engine/io/SettingsStore.h"

using namespace engine;

namespace {

// Returns the permission bits alone, or 0 when the file cannot be examined, so a missing key file
// fails a comparison with 0600.
unsigned ModeBits(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

}  // namespace

namespace {

// The token and password in it are the strings that the tests later search for in files and logs.
const QString kUser = QStringLiteral(
    R"({"token":"tok-5f2a9c","user_id":"12","email":"ana@example.org","password":"pa55-w0rd","username":"ana"})");

// Collects every line the code under test logs, to check what was said and that no secret was.
class LogCapture {
 public:
  LogCapture() {
    // The list is shared by all captures, so each one starts by emptying it.
    lines().clear();
    // Qt takes a plain function pointer here, so the lambda cannot capture this; that is why the
    // lines live in a static list. The earlier handler is kept for the destructor to put back.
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
    // The comparison yields 1 for a warning and 0 for other lines.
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

// A missing file and an empty one both come back as an empty array, so a test that expects some
// text to be absent must first make sure that the file has content.
QByteArray FileBytes(const QString& path) { return AtomicFile::Read(path).value_or(QByteArray()); }

// Stands in for the platform's key store, which a test machine may lack or share with its user.
struct FakeKeyStore {
  // When false, both reading and writing report an error. That differs from a store that answers
  // but holds no key.
  bool answers = true;
  std::optional<QByteArray> key;

  // The returned functions point back to this object, so it must outlive the stores that use them,
  // and a change to its fields takes effect at their next call. The names passed in are ignored:
  // there is a single key slot.
  KeyStoreCalls Calls() {
    KeyStoreCalls calls;
    calls.read = [this](const QString&, const QString&) {
      PlatformKeyStore::Answer answer;
      if (!answers) answer.error = QStringLiteral("the key store did not answer");
      else if (key) answer = {PlatformKeyStore::Answer::Kind::Found, *key, {}};
      else answer.kind = PlatformKeyStore::Answer::Kind::NotFound;
      return answer;
    };
    calls.write = [this](const QString&, const QString&,
                         const QByteArray& data) -> std::optional<QString> {
      // A returned text is the error; nullopt means that the key was stored.
      if (!answers) return QStringLiteral("the key store did not answer");
      key = data;
      return std::nullopt;
    };
    return calls;
  }
};

constexpr auto kKeyStoreFirst = ProtectedStore::KeySource::PlatformKeyStoreFirst;

// The signed-in entry sealed under the key store's key, as a first run with the key store leaves it.
void SealUnderKeyStore(const QTemporaryDir& temp, SettingsStore& settings, FakeKeyStore& keyStore) {
  // A failed ASSERT in here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
  store.Set("CurrentUser", kUser);
  ASSERT_TRUE(store.Save());
  // Makes sure that the key went to the fake store, or the tests built on this would check the
  // wrong case.
  ASSERT_FALSE(store.UsesKeyFile());
}

}  // namespace

TEST(ProtectedStore, ValuesSurviveARestartAndNeverLieInTheClear) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  LogCapture log;
  {
    // No key source is given, so whether a key file appears depends on the machine; the check on
    // UsesKeyFile() allows for both.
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
  // Without this a missing file would pass the searches below.
  ASSERT_FALSE(sealed.isEmpty());
  // The entry's name must be hidden as well as its value.
  for (const char* part : {"pa55-w0rd", "tok-5f2a9c", "ana@example.org", "CurrentUser"})
    EXPECT_FALSE(sealed.contains(part)) << part;
  EXPECT_FALSE(log.Mentions("pa55-w0rd"));
  EXPECT_FALSE(log.Mentions("tok-5f2a9c"));

  reopened.Delete("CurrentUser");
  ASSERT_TRUE(reopened.Save());
  // A new store reads from disk, which shows that the deletion was saved and not just made in
  // memory.
  EXPECT_FALSE(ProtectedStore(temp.path(), &settings).Has("CurrentUser"));
}

TEST(ProtectedStore, PlainTextEntryMigratesAtTheNextSave) {
  QTemporaryDir temp;
  const QString settingsPath = temp.filePath("settings.json");
  {
    // Save() is not called: the entry is expected on disk once this store has been destroyed, and
    // the next assertion proves that it got there.
    SettingsStore legacy(settingsPath);
    legacy.SetString("CurrentUser", kUser);
    legacy.SetInt("rated", 1);
  }
  ASSERT_TRUE(FileBytes(settingsPath).contains("pa55-w0rd"));
  {
    SettingsStore settings(settingsPath);
    // Uses a key file only, so the test leaves the machine's own key store alone.
    ProtectedStore store(temp.path(), &settings, ProtectedStore::KeySource::KeyFileOnly);
    EXPECT_TRUE(store.Has("CurrentUser"));
    EXPECT_EQ(store.Get("CurrentUser"), kUser);
    // The sign-in at launch stores the entry again; that save moves it out of the clear.
    store.Set("CurrentUser", kUser);
    ASSERT_TRUE(store.Save());
    // The plain entry moves out of the settings, while the unrelated one stays.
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
    // The read is the only access, with neither Set() nor Save(); the entry must still have moved
    // by the time the store is gone.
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
  // Flips the lowest bit of the third byte from the end. One changed bit must be enough for the
  // whole file to be refused.
  flipped[flipped.size() - 3] = static_cast<char>(flipped[flipped.size() - 3] ^ 0x01);
  QByteArray otherKey(32, '\x07');
  // A changed bit, a file cut to 20 bytes and plain JSON that was not sealed at all.
  for (const QByteArray& bad : {flipped, good.left(20), QByteArray(kUser.toUtf8())}) {
    ASSERT_TRUE(AtomicFile::Write(dataPath, bad));
    // Installed before the store is made, because the warning comes while the file is being
    // opened.
    LogCapture log;
    ProtectedStore store(temp.path(), &settings, ProtectedStore::KeySource::KeyFileOnly);
    EXPECT_FALSE(store.Has("CurrentUser"));
    // Each round expects its own bytes here, so a newer unreadable file replaces the one set aside
    // before.
    EXPECT_EQ(FileBytes(dataPath + ".unreadable"), bad);
    EXPECT_GE(log.Warnings(), 1);
    EXPECT_FALSE(log.Mentions("pa55-w0rd"));
  }

  // The right file under another key is no better than a damaged one.
  ASSERT_TRUE(AtomicFile::Write(dataPath, good));
  // The key has a valid length and the data file is undamaged, so only the mismatch between them
  // can cause the refusal.
  ASSERT_TRUE(AtomicFile::Write(temp.filePath("protected.key"), otherKey, nullptr,
                                AtomicFile::Access::OwnerOnly));
  EXPECT_FALSE(ProtectedStore(temp.path(), &settings).Has("CurrentUser"));
}

TEST(ProtectedStore, KeyStoreThatDoesNotAnswerLeavesItsSealedFileForALaterStart) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  FakeKeyStore keyStore;
  ASSERT_NO_FATAL_FAILURE(SealUnderKeyStore(temp, settings, keyStore));
  const QString dataPath = temp.filePath("protected.dat");
  const QByteArray sealed = FileBytes(dataPath);
  ASSERT_FALSE(sealed.isEmpty());

  // From here on the key exists but cannot be fetched, so the sealed file may still be good.
  keyStore.answers = false;
  {
    LogCapture log;
    ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
    EXPECT_FALSE(store.IsUsable());
    EXPECT_FALSE(store.Has("CurrentUser"));
    // Values set now live for this run, but must not replace the file nobody could open.
    store.Set("CurrentUser", QStringLiteral("someone-else"));
    EXPECT_EQ(store.Get("CurrentUser"), QStringLiteral("someone-else"));
    QString error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_TRUE(error.contains("key store")) << qPrintable(error);
    // Opening and the refused save together give one warning.
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_FALSE(log.Mentions("pa55-w0rd"));
  }
  // Byte for byte the same after a Set(), a failed Save() and the store's destruction.
  EXPECT_EQ(FileBytes(dataPath), sealed);
  // A new key file could not open the sealed data, and setting the data aside would hide it from a
  // later start that has the key.
  EXPECT_FALSE(QFile::exists(temp.filePath("protected.key")));
  EXPECT_FALSE(QFile::exists(dataPath + ".unreadable"));

  keyStore.answers = true;
  ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
  EXPECT_EQ(store.Get("CurrentUser"), kUser);
  EXPECT_FALSE(store.UsesKeyFile());
}

TEST(ProtectedStore, KeyStoreThatDoesNotAnswerWithNothingSealedYetFallsBackToAKeyFile) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  FakeKeyStore keyStore;
  // Unlike in the test above, there is no sealed file to lose, so a new key file may be made.
  keyStore.answers = false;
  {
    LogCapture log;
    ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
    ASSERT_TRUE(store.IsUsable());
    EXPECT_TRUE(store.UsesKeyFile());
    store.Set("CurrentUser", kUser);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(ModeBits(store.KeyFilePath()), 0600);
  }
  // Once it answers, the key file that sealed the data still opens it.
  keyStore.answers = true;
  ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
  EXPECT_EQ(store.Get("CurrentUser"), kUser);
  // The store stays with the key file, as the key store holds no key for this data.
  EXPECT_TRUE(store.UsesKeyFile());
}

TEST(ProtectedStore, KeyStoreKeyOpensAFileThatAnOlderKeyFileCannot) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  FakeKeyStore keyStore;
  ASSERT_NO_FATAL_FAILURE(SealUnderKeyStore(temp, settings, keyStore));
  const QString keyPath = temp.filePath("protected.key");
  // A key of the right size that did not seal the data. The store must go on to the key store's
  // key instead of giving the file up as unreadable.
  ASSERT_TRUE(AtomicFile::Write(keyPath, QByteArray(32, '\x07'), nullptr,
                                AtomicFile::Access::OwnerOnly));
  {
    ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
    EXPECT_EQ(store.Get("CurrentUser"), kUser);
    EXPECT_FALSE(store.UsesKeyFile());
    // Something has to be saved under the key store's key; after that the key file that opened
    // nothing is expected to be gone.
    store.Set("Other", QStringLiteral("x"));
    ASSERT_TRUE(store.Save());
  }
  EXPECT_FALSE(QFile::exists(keyPath));
  EXPECT_FALSE(QFile::exists(temp.filePath("protected.dat.unreadable")));
  EXPECT_EQ(ProtectedStore(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls()).Get("Other"),
            QStringLiteral("x"));
}

TEST(ProtectedStore, FileThatDoesNotFitTheKeysAtHandIsKeptAside) {
  // Each row seals a good file and then spoils the file, the keys or both. In all of them the file
  // ends up set aside and the store can save again.
  struct Case {
    const char* name;
    bool damaged;           // one bit of the sealed file flipped
    bool keyStoreLostKey;   // the key store answers, but no longer holds the key
    bool staleKeyFile;      // a key file that never sealed this file
    bool keyStoreAnswers;
  };
  // The last row differs from a silent key store without a key file, where the data stays in
  // place: here a key file is at hand but does not fit, so the file is set aside.
  const Case cases[] = {
      {"damaged, key store key at hand", true, false, false, true},
      {"intact, key store lost its key", false, true, false, true},
      {"damaged, key file and key store key at hand", true, false, true, true},
      {"intact, stale key file, key store silent", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir temp;
    SettingsStore settings(temp.filePath("settings.json"));
    FakeKeyStore keyStore;
    ASSERT_NO_FATAL_FAILURE(SealUnderKeyStore(temp, settings, keyStore));
    const QString dataPath = temp.filePath("protected.dat");
    QByteArray bad = FileBytes(dataPath);
    // Changes one bit, as in the tampering test; the length stays the same.
    if (c.damaged) bad[bad.size() - 3] = static_cast<char>(bad[bad.size() - 3] ^ 0x01);
    ASSERT_TRUE(AtomicFile::Write(dataPath, bad));
    if (c.keyStoreLostKey) keyStore.key.reset();
    if (c.staleKeyFile) {
      ASSERT_TRUE(AtomicFile::Write(temp.filePath("protected.key"), QByteArray(32, '\x07'),
                                    nullptr, AtomicFile::Access::OwnerOnly));
    }
    // Switched only now, since the sealing above needs a key store that answers.
    keyStore.answers = c.keyStoreAnswers;

    LogCapture log;
    ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
    EXPECT_FALSE(store.Has("CurrentUser"));
    EXPECT_EQ(FileBytes(dataPath + ".unreadable"), bad);
    EXPECT_FALSE(log.Mentions("pa55-w0rd"));
    store.Set("CurrentUser", kUser);
    // The spoiled file is already out of the way, so a new one can be sealed, even with the key
    // store silent.
    EXPECT_TRUE(store.Save());
  }
}

TEST(ProtectedStore, StartingAfreshSetsTheUnopenedFileAsideAndSealsAnew) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  FakeKeyStore keyStore;
  ASSERT_NO_FATAL_FAILURE(SealUnderKeyStore(temp, settings, keyStore));
  const QByteArray sealed = FileBytes(temp.filePath("protected.dat"));
  const QString newUser = QStringLiteral(R"({"token":"tok-new","username":"ana"})");

  keyStore.answers = false;
  {
    ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
    // The store waits when a sealed file exists and its key cannot be fetched; StartAfresh()
    // depends on this state.
    ASSERT_TRUE(store.WaitsForKeyStore());
    store.Set("CurrentUser", newUser);
    // An ordinary save is refused while waiting, which leaves StartAfresh() as the explicit way to
    // give up on the old file.
    ASSERT_FALSE(store.Save());
    QString error;
    // The value set above is not set again: it must be carried into the fresh file, where the
    // stores opened below look for it.
    ASSERT_TRUE(store.StartAfresh(&error)) << qPrintable(error);
    EXPECT_TRUE(store.IsUsable());
    EXPECT_FALSE(store.WaitsForKeyStore());
    EXPECT_EQ(ModeBits(store.KeyFilePath()), 0600);
  }
  // The name ends in a varying part, so it is found by pattern. Exactly one match means that the
  // old file was moved once.
  const QStringList aside = QDir(temp.path()).entryList({"protected.dat.set-aside-*"}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(FileBytes(temp.filePath(aside.first())), sealed);
  EXPECT_FALSE(FileBytes(temp.filePath("protected.dat")).contains("tok-new"));

  // The fresh file opens at the next start whether or not the key store has come back.
  for (bool answers : {false, true}) {
    // The silent round shows that the new file depends on the key file alone; the answering one
    // shows that the old key still held by the key store does not get in the way.
    SCOPED_TRACE(answers ? "key store answers" : "key store silent");
    keyStore.answers = answers;
    ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
    EXPECT_EQ(store.Get("CurrentUser"), newUser);
    EXPECT_FALSE(store.WaitsForKeyStore());
  }
}

TEST(ProtectedStore, StartingAfreshIsRefusedUnlessTheStoreWaitsForItsKeyStore) {
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath("settings.json"));
  FakeKeyStore keyStore;
  ASSERT_NO_FATAL_FAILURE(SealUnderKeyStore(temp, settings, keyStore));
  const QByteArray sealed = FileBytes(temp.filePath("protected.dat"));
  ProtectedStore store(temp.path(), &settings, kKeyStoreFirst, keyStore.Calls());
  // The file opened normally, so there is nothing to wait for and setting it aside would throw
  // away good data.
  ASSERT_FALSE(store.WaitsForKeyStore());
  QString error;
  EXPECT_FALSE(store.StartAfresh(&error));
  EXPECT_FALSE(error.isEmpty());
  // A refusal must change nothing: the same sealed bytes, no key file, and the value still
  // readable.
  EXPECT_EQ(FileBytes(temp.filePath("protected.dat")), sealed);
  EXPECT_FALSE(QFile::exists(temp.filePath("protected.key")));
  EXPECT_EQ(store.Get("CurrentUser"), kUser);
}
