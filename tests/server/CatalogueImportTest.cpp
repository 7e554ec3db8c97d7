/*
 * Checks how pictures get from files into the database and the media directory. One test calls the
 * importer directly on an empty store, so that a failure halfway can be looked at in the tables
 * and on disk; the other two start a whole server and judge the result over HTTP. An import
 * changes both rows and files, so the checks look at both sides. Every test makes its own
 * temporary directories, and nothing carries over from one to the next.
 */
#include "tests/server/ServerFixture.h"

#include "content/SampleCatalogue.h"
#include "server/ServerContext.h"
#include "server/catalogue/CatalogueSeeder.h"
#include "server/storage/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include <sys/stat.h>

#include <functional>

namespace {

// Paths come back relative to dir, in whatever order the iterator meets them. A directory that
// does not exist gives an empty list as well, so the check after a failed import holds whether the
// directory was removed or merely emptied.
QStringList FilesUnder(const QString& dir) {
  QStringList files;
  QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(dir).relativeFilePath(it.next());
  return files;
}

// Two names for one file share an inode number, while a copy gets its own. A failed stat gives 0,
// so two missing files would compare equal; check that one of them exists before comparing.
ino_t Inode(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Gives -1 when the answer has no whole-number count, which keeps a failed request apart from an
// empty list and lets a wait for a positive count simply go on.
qint64 Count(const QString& baseUrl, const QString& path) {
  return Send("GET", baseUrl + path).Json().value("count").toInteger(-1);
}

// The tables of a server that started once with nothing to seed, opened again for a direct import.
class MigratedStore {
 public:
  explicit MigratedStore(const QString& dir) : config(SmallConfig(dir)) {
    config.seedSource = server::SeedSource::None;
    {
      // The scope ends the server's life before the database is opened again below, so the import
      // does not share the file with a running server.
      server::EmbeddedServer once(config);
      EXPECT_TRUE(once.Start());
    }
    QString error;
    db = server::Database::Open(DatabaseOf(dir), &error);
    EXPECT_NE(db, nullptr) << error.toStdString();
    // canonicalPath is empty for a directory that does not exist, so this relies on the media
    // directory being there after the server's run.
    context = std::make_unique<server::ServerContext>(config, shared, *db, dir, QDir(dir + "/media").canonicalPath());
  }
  qint64 Rows(const QString& table) { return db->Scalar("SELECT COUNT(*) FROM " + table)->toLongLong(); }

  // The order of these members matters: shared is built from config, and destruction runs
  // backwards, so context goes before the database, shared state and config it was built from.
  server::ServerConfig config;
  server::ServerShared shared{config};
  std::unique_ptr<server::Database> db;
  std::unique_ptr<server::ServerContext> context;
};

}  // namespace

TEST(CatalogueImportTest, AFailedImportLeavesNeitherRowsNorCopiedFiles) {
  QTemporaryDir dir;
  QTemporaryDir source;
  QImage blank(8, 8, QImage::Format_RGB32);
  blank.fill(Qt::white);
  QStringList made;
  for (const char* name : {"a.png", "a-regions.png", "a-thumb.png", "b.png", "b-regions.png", "b-thumb.png"}) {
    made << source.filePath(name);
    ASSERT_TRUE(blank.save(made.last()));
  }
  const server::SeedPicture a{"A", made[0], made[1], made[2]};
  const server::SeedPicture b{"B", made[3], made[4], made[5]};
  // Differs from b only in a region map that is never written, so the missing file is the one
  // reason to fail.
  server::SeedPicture broken = b;
  broken.regionMapPath = source.filePath("gone.png");
  // The failure comes after whole categories and part of a picture are already in place.
  const QList<server::SeedCategory> categories{{"FREE", 0, {a, b}}, {"Animals", 1, {b, broken}}};

  MigratedStore store(dir.path());
  QString error;
  EXPECT_FALSE(server::CatalogueSeeder::Import(*store.context, categories, &error));
  EXPECT_TRUE(error.contains("gone.png")) << error.toStdString();
  EXPECT_EQ(store.Rows("categories"), 0);
  EXPECT_EQ(store.Rows("pictures"), 0);
  EXPECT_EQ(FilesUnder(dir.path() + "/media/catalogue"), QStringList());
  EXPECT_TRUE(QFile::exists(made[0])) << "the sources stay";

  // The same store is used again, because a failed import must not stand in the way of a later
  // one. FREE alone has two pictures of three files each, hence 2 rows and 6 files.
  error.clear();
  ASSERT_TRUE(server::CatalogueSeeder::Import(*store.context, {categories.first()}, &error)) << error.toStdString();
  EXPECT_EQ(store.Rows("pictures"), 2);
  EXPECT_EQ(FilesUnder(dir.path() + "/media/catalogue").size(), 6);
}

TEST(CatalogueImportTest, AFreshStartDropsWhatAnInterruptedImportLeftAndLinksThePreparedCatalogue) {
  QTemporaryDir dir;
  QTemporaryDir prepared;
  content::CatalogueOptions options;  // as SmallConfig asks for
  options.edge = 64;
  options.picturesPerCategory = 3;
  options.freePictures = 3;
  options.threads = 2;
  QString error;
  const auto catalogue = content::EnsureSampleCatalogue(prepared.path(), &error, options);
  ASSERT_TRUE(catalogue) << error.toStdString();
  // Files of an import that never committed: no row refers to them.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("media/catalogue/2")));
  QFile stale(dir.filePath("media/catalogue/2/stale.png"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly) && stale.write("x") == 1);
  stale.close();

  server::ServerConfig config = SmallConfig(dir.path());
  config.preparedCatalogue = prepared.path();
  server::EmbeddedServer running(config);
  ASSERT_TRUE(running.Start(&error)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(stale.fileName()));
  EXPECT_FALSE(QFile::exists(dir.filePath("media/catalogue/sample"))) << "nothing generated on the spot";

  const QJsonArray served = Send("GET", running.BaseUrl() + "/api/resources/categories/").Json()["results"].toArray();
  ASSERT_EQ(served.size(), catalogue->size());
  const QJsonObject first = Send("GET", running.BaseUrl() + "/api/resources/images/?page_size=1&category_id=" +
                                            QString::number(served[0].toObject()["id"].toInteger()))
                                .Json()["results"][0].toObject();
  const QString preview = first["preview"].toString();
  // Skipping the 7 characters of "/media/" leaves the path below the media directory: an address
  // ending in /media/catalogue/1/x.png becomes media/catalogue/1/x.png under dir.
  const QString mediaFile = dir.filePath("media/" + preview.mid(preview.indexOf("/media/") + 7));
  ASSERT_TRUE(QFile::exists(mediaFile)) << mediaFile.toStdString();
  // Which prepared picture is listed first is not assumed, so each thumbnail of the first prepared
  // category is tried. This does rely on the served categories keeping the prepared order.
  bool linked = false;
  for (const auto& picture : catalogue->first().pictures)
    linked = linked || Inode(picture.thumbnailPath) == Inode(mediaFile);
  EXPECT_TRUE(linked) << "the prepared file is linked, not copied, on one file system";
}

TEST(CatalogueImportTest, WithTheCatalogueFirstTheRestSeedsWhileTheCatalogueIsServed) {
  QTemporaryDir dir;
  server::ServerConfig config = SmallConfig(dir.path());
  config.seedTiming = server::SeedTiming::CatalogueFirst;
  server::EmbeddedServer running(config);
  ASSERT_TRUE(running.Start());
  // Asked once, without waiting: the categories have to be there as soon as Start returns, while
  // the checks below may take their time.
  EXPECT_GT(Count(running.BaseUrl(), "/api/resources/categories/"), 0);
  const QString base = running.BaseUrl();
  constexpr int kSeedingMs = 120000;  // generous: a loaded machine under sanitizers
  EXPECT_TRUE(WaitFor([&] { return Count(base, "/api/galleries/images/small/?page_size=1") > 0; }, kSeedingMs));
  // The adverts come as a bare array without a count, so Count cannot be used. A body that does
  // not parse gives an empty array and the wait goes on.
  EXPECT_TRUE(WaitFor([&] { return !QJsonDocument::fromJson(Send("GET", base + "/api/ads/").body).array().isEmpty(); },
                      kSeedingMs))
      << "house adverts seed last";
}
