/*
 * Starts embedded servers over temporary folders and checks what a start leaves behind: the data
 * and migrations kept, the port taken, the upload files cleared away, the error given when the
 * database cannot open. Two tests run a server in an inner block and then start a second one over
 * the same folder, so what the second shows has come through a restart. Requests go over real HTTP
 * to the address the running server reports. The command line test only parses and starts nothing.
 */
#include "tests/server/ServerFixture.h"

#include "server/ServerCommandLine.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Answers the HTTP status as text, "200" for an accepted account. The name is put into the JSON
// unescaped, so it must hold no quote or backslash.
QString Register(const server::EmbeddedServer& running, const QString& name) {
  const QByteArray body = "{\"username\":\"" + name.toLatin1() + "\",\"password\":\"keep-me-please\",\"email\":\"" +
                          name.toLatin1() + "@example.org\"}";
  return QString::number(Send("POST", running.BaseUrl() + "/api/accounts/register/", body,
                              {{"Content-Type", "application/json"}}).status);
}

TEST(StartupTest, RestartKeepsDataMigratesOnceAndDoesNotSeedAgain) {
  QTemporaryDir dir;
  QByteArray categories;
  {
    // Destroyed at the end of the block, before the second server opens the same folder.
    server::EmbeddedServer first(SmallConfig(dir.path()));
    ASSERT_TRUE(first.Start());
    EXPECT_TRUE(first.BaseUrl().startsWith("http://127.0.0.1:"));
    EXPECT_EQ(Register(first, "keeper"), "200");
    // Kept byte for byte: seeding again at the second start would show up as a different list.
    categories = Send("GET", first.BaseUrl() + "/api/resources/categories/").body;
  }
  server::EmbeddedServer second(SmallConfig(dir.path()));
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(Send("GET", second.BaseUrl() + "/api/resources/categories/").body, categories);
  // Signing in with the password given to the first server shows that the account outlived it.
  EXPECT_EQ(Send("POST", second.BaseUrl() + "/api/accounts/auth/", "username=keeper&password=keep-me-please",
                 {{"Content-Type", "application/x-www-form-urlencoded"}}).status,
            200);
  {
    // The handle and its queries must be gone before removeDatabase below, since Qt warns and
    // leaves them unusable when a connection is removed in use. The inner block sees to that.
    QSqlDatabase db = OpenDatabase(dir.path(), "migrations");
    ASSERT_TRUE(db.isOpen());
    QSqlQuery query(db);
    // One row for each area: its name, how many migrations are recorded and the highest version. A
    // first migration recorded again at the restart would turn "accounts:1:1" into "accounts:2:1".
    ASSERT_TRUE(query.exec("SELECT area, COUNT(*), MAX(version) FROM schema_migrations GROUP BY area ORDER BY area"));
    QStringList applied;
    while (query.next()) applied << QStringLiteral("%1:%2:%3").arg(query.value(0).toString()).arg(query.value(1).toInt()).arg(query.value(2).toInt());
    EXPECT_EQ(applied, QStringList({"accounts:1:1", "catalogue:1:1", "challenges:1:1", "gallery:1:1", "houseads:1:1",
                                    "medialist:1:1"}));
    if (!OnPostgres()) {
      QSqlQuery mode(db);
      ASSERT_TRUE(mode.exec("PRAGMA journal_mode") && mode.next());
      EXPECT_EQ(mode.value(0).toString(), "wal");
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("migrations");
}

TEST(StartupTest, EmbeddedServersKeepTheirPreferredPortWhileFreeOrTakeAnother) {
  QTemporaryDir a;
  QTemporaryDir b;
  server::ServerConfig config = SmallConfig(a.path());
  config.seedSource = server::SeedSource::None;
  config.host = "0.0.0.0";  // ignored: embedded servers stay on the loopback address
  // Finds a port that can be had on this machine; Stop gives it up again so that `one` can ask for
  // it.
  server::EmbeddedServer probe(config);
  ASSERT_TRUE(probe.Start());
  const quint16 preferred = probe.Port();
  probe.Stop();
  server::EmbeddedServer one(config, preferred);
  config.dataDir = b.path();
  server::EmbeddedServer two(config, preferred);
  // Both servers prefer the same port, so the order matters: `one` starts first and gets it, `two`
  // finds it taken.
  ASSERT_TRUE(one.Start());
  ASSERT_TRUE(two.Start());
  EXPECT_EQ(one.Port(), preferred);
  EXPECT_NE(two.Port(), preferred);
  EXPECT_TRUE(one.BaseUrl().startsWith("http://127.0.0.1:"));
  EXPECT_EQ(Send("GET", two.BaseUrl() + "/api/resources/categories/").Json().value("count").toInt(), 0);
}

TEST(StartupTest, UploadFilesThatNoRowNamesAreRemovedAtStartOnceAMinuteOld) {
  QTemporaryDir dir;
  const QDir media(dir.path() + "/media");
  // Lists the files below the three upload folders, hidden ones included, relative to the media
  // folder. Directory order is not defined, hence the sort; two listings are then equal exactly
  // when the same files are there.
  auto uploads = [&] {
    QStringList found;
    for (const char* folder : {"gallery", "challenges", "profiles"}) {
      QDirIterator it(media.filePath(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) found << media.relativeFilePath(it.next());
    }
    found.sort();
    return found.join('\n').toStdString();
  };
  std::string seeded;
  {
    server::EmbeddedServer first(SmallConfig(dir.path()));
    ASSERT_TRUE(first.Start());
    seeded = uploads();
  }
  // Without seeded files the test could not show that files with a row survive the clearing.
  ASSERT_FALSE(seeded.empty());
  // What a crash leaves: an artwork's files without their row, a photo, a half-written file.
  const QStringList orphans = {"gallery/1/0123456789abcdef.png", "gallery/1/0123456789abcdef_256.png",
                               "challenges/1/2/fedcba9876543210_1024.png", "profiles/9/aaaabbbbccccdddd_hd.png",
                               "gallery/1/0123456789abcdef.png.Xy12Zq"};
  // No row names this one either; only its age sets it apart from the orphans, so it has to stay.
  const QString fresh = "gallery/1/1111222233334444.png";
  for (const QString& path : orphans + QStringList{fresh}) {
    ASSERT_TRUE(media.mkpath(QFileInfo(path).path()));
    QFile file(media.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.flush();
    // Two minutes back, past the one-minute limit. The flush comes first because bytes written out
    // later would set the modification time to now again.
    if (path != fresh) file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-120), QFileDevice::FileModificationTime);
  }
  server::EmbeddedServer second(SmallConfig(dir.path()));
  ASSERT_TRUE(second.Start());
  // The seeded files plus the fresh one, sorted the way uploads() sorts; all five orphans must be
  // missing.
  QStringList expected = QString::fromStdString(seeded).split('\n') << fresh;
  expected.sort();
  EXPECT_EQ(uploads(), expected.join('\n').toStdString());
  // A picture the gallery still lists must also still be served, not just be present on disk.
  const QJsonObject gallery = Send("GET", second.BaseUrl() + "/api/galleries/images/small/").Json();
  const QString preview = gallery.value("results").toArray().first().toObject().value("preview_sd").toString();
  ASSERT_FALSE(preview.isEmpty());
  EXPECT_EQ(Send("GET", preview).status, 200);
}

TEST(StartupTest, StartFailsWithAReasonWhenTheDatabaseCannotOpen) {
  QTemporaryDir dir;
  server::ServerConfig config = SmallConfig(dir.path());
  // SQLite creates a missing database file but not the folders leading to it, so opening fails.
  config.database = dir.path() + "/no/such/folder/db.sqlite3";
  server::EmbeddedServer broken(config);
  QString error;
  EXPECT_FALSE(broken.Start(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(broken.IsRunning());
}

TEST(StartupTest, CommandLineReadsOptionsAndRefusesBadOnes) {
  QString error;
  // The first entry is the program's name, as in argv.
  const auto command = server::ServerCommandLine::Parse(
      {"plumvale-server", "--port", "9001", "--data-dir", "/tmp/x", "--database", "postgresql://u@h/db",
       "--public-url", "https://api.example.org", "--seed", "none"},
      &error);
  ASSERT_TRUE(command) << error.toStdString();
  // No --host was given, so this is the default.
  EXPECT_EQ(command->config.host, "127.0.0.1");
  EXPECT_EQ(command->config.port, 9001);
  EXPECT_EQ(command->config.database, "postgresql://u@h/db");
  EXPECT_EQ(command->config.publicUrl, "https://api.example.org");
  EXPECT_EQ(command->config.seedSource, server::SeedSource::None);
  // One case for each kind of refusal: a port above 65535, an unknown value for a known option, an
  // unknown option, and a stray argument.
  for (const QStringList& bad : {QStringList{"s", "--port", "70000"}, QStringList{"s", "--seed", "lots"},
                                 QStringList{"s", "--bogus"}, QStringList{"s", "extra"}})
    EXPECT_FALSE(server::ServerCommandLine::Parse(bad, &error)) << bad.join(' ').toStdString();
}

}  // namespace

namespace {

// Both values are set before the server is built and must come back unchanged through the
// endpoint.
TEST(StartupTest, VersionCheckAnswersTheConfiguredVersion) {
  QTemporaryDir dir;
  server::ServerConfig config = SmallConfig(dir.path());
  config.seedSource = server::SeedSource::None;
  config.appVersion = "2.3";
  config.upgradeType = "hard";
  server::EmbeddedServer running(config);
  ASSERT_TRUE(running.Start());
  const QJsonObject version = Send("GET", running.BaseUrl() + "/api/configs/version/").Json();
  EXPECT_EQ(version.value("version").toString(), "2.3");
  EXPECT_EQ(version.value("upgradeType").toString(), "hard");
}

}  // namespace
