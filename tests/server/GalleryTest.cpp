/*
 * Exercises the gallery over HTTP: listing, filtering, publishing, liking, and what remains when
 * an account is deleted or a seeding fails. The GalleryTest cases compare states before and after
 * an action instead of relying on fixed counts, and use accounts they create themselves. The
 * failure cases plant a trigger in the server's database through a second connection, let the
 * server run into it, and then look at both the rows and the picture files. The seeding tests
 * start servers of their own on fresh data folders.
 */
#include "tests/server/CommunityHelpers.h"

#include <QDateTime>
#include <QDirIterator>
#include <QImage>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrlQuery>

namespace {

class GalleryTest : public ServerTest {
 protected:
  // Returns whatever the gallery lists at this moment, so images published by a test are included.
  // `query` is glued onto the address as it stands and therefore has to begin with "&".
  static QJsonArray Seeded(const QString& query = {}) {
    return AllPages(Url("/api/galleries/images/small/?page_size=100" + query));
  }
  static HttpAnswer Publish(const Account& account, const QList<QPair<QByteArray, QByteArray>>& fields, const QByteArray* file) {
    return Send("POST", Url("/api/galleries/image/save/"), MultipartBody(fields, file), MultipartHeaders(account.Auth()));
  }
  // Publishing needs the id of a picture the server knows, so the first one it lists is taken, as
  // text ready for a form field.
  static QByteArray SomeScratchId() {
    return QByteArray::number(Get("/api/resources/images/?page_size=1").Json().value("results").toArray().first().toObject().value("id").toInt());
  }
  // Reads the count from the list and not from the answer to a like, so it shows what was stored.
  // An image that is not listed gives -1, which cannot be confused with one that has 0 likes.
  static int Likes(qint64 id) {
    for (const auto& image : Seeded())
      if (image.toObject().value("id").toInteger() == id) return image.toObject().value("like").toInt();
    return -1;
  }
};

TEST_F(GalleryTest, SeededImagesCarryTheRecordTheAppReadsAndTheSizeWordChoosesThePreviews) {
  const QJsonArray small = Seeded();
  ASSERT_GE(small.size(), 6);
  const QJsonObject image = small.first().toObject();
  for (const char* key : {"created_at", "data", "file", "generated", "id", "like", "preview", "preview_hd", "preview_hdr",
                          "preview_sd", "scratch", "user", "userId", "zipped"})
    EXPECT_TRUE(image.contains(key)) << key;
  EXPECT_TRUE(QDateTime::fromString(image.value("created_at").toString(), Qt::ISODate).isValid());
  EXPECT_GT(image.value("scratch").toObject().value("id").toInt(), 0);
  EXPECT_FALSE(image.value("scratch").toObject().value("name").toString().isEmpty());
  const QJsonObject user = image.value("user").toObject();
  EXPECT_EQ(user.value("id").toInteger(), image.value("userId").toInteger());
  EXPECT_FALSE(user.value("username").toString().isEmpty());
  const HttpAnswer photo = Send("GET", user.value("photo").toString());
  EXPECT_EQ(photo.status, 200);
  EXPECT_FALSE(QImage::fromData(photo.body).isNull());

  const QJsonObject big = Get("/api/galleries/images/big/?page_size=1").Json().value("results").toArray().first().toObject();
  const QJsonObject medium = Get("/api/galleries/images/medium/?page_size=1").Json().value("results").toArray().first().toObject();
  // The three lists must begin with the same image. Only then do three different preview addresses
  // below prove that the size word chose them, and not that three images were compared.
  EXPECT_EQ(big.value("id"), image.value("id"));
  QSet<QString> smallPreviews;
  for (const QJsonObject& record : {image, medium, big}) {
    smallPreviews.insert(record.value("preview_sd").toString());
    const HttpAnswer preview = Send("GET", record.value("preview_sd").toString());
    EXPECT_EQ(preview.status, 200);
    EXPECT_FALSE(QImage::fromData(preview.body, "PNG").isNull());
  }
  EXPECT_EQ(smallPreviews.size(), 3);
  EXPECT_EQ(Get("/api/galleries/images/huge/").status, 404);
}

TEST_F(GalleryTest, OrderingsAndFiltersSelectAndSort) {
  const QJsonArray all = Seeded();
  // Texts (ISO dates) compare as text, counts as numbers.
  auto descending = [](const QJsonArray& records, const char* key) {
    // Compares neighbours only, which is enough for a whole list, and lets equal values pass: 5,
    // 3, 3 is descending, while 3, 5 is not. A list with fewer than two records passes as well,
    // and a missing key compares as 0.
    for (qsizetype i = 1; i < records.size(); ++i) {
      const QJsonValue a = records[i - 1].toObject().value(key), b = records[i].toObject().value(key);
      if (a.isString() ? a.toString() < b.toString() : a.toDouble() < b.toDouble()) return false;
    }
    return true;
  };
  EXPECT_TRUE(descending(Seeded("&ordering=-like"), "like"));
  EXPECT_TRUE(descending(Seeded("&ordering=-created_at"), "created_at"));
  EXPECT_TRUE(descending(Seeded(), "created_at"));  // no ordering: newest first
  // The answer is checked by `like`, so this ordering has to sort by the same count as "-like".
  EXPECT_TRUE(descending(Seeded("&ordering=-votes_average"), "like"));

  const QJsonObject first = all.first().toObject();
  const qint64 userId = first.value("userId").toInteger();
  const QJsonArray mine = Seeded("&user_id=" + QString::number(userId));
  ASSERT_FALSE(mine.isEmpty());
  // Strictly fewer, so the filter must have left something out; this needs images by at least two
  // users.
  EXPECT_LT(mine.size(), all.size());
  for (const auto& record : mine) EXPECT_EQ(record.toObject().value("userId").toInteger(), userId);
  const int scratch = first.value("scratch").toObject().value("id").toInt();
  for (const auto& record : Seeded("&scratch_id=" + QString::number(scratch)))
    EXPECT_EQ(record.toObject().value("scratch").toObject().value("id").toInt(), scratch);
  // The app sends "&user_id=" for an empty text: no filter.
  EXPECT_EQ(Seeded("&user_id=").size(), all.size());

  // A malformed parameter has to be refused with an error text. If it were ignored, the caller
  // would get an unfiltered list that looks like a valid result.
  for (const char* query : {"ordering=likes", "user_id=abc", "scratch_id=1.5", "top_id=x", "page=0"}) {
    const HttpAnswer answer = Get(QStringLiteral("/api/galleries/images/small/?") + query);
    EXPECT_NE(answer.status, 200) << query;
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty()) << query;
  }
}

TEST_F(GalleryTest, TopIdLeadsTheFirstPageAndPagingReachesTheEndOnce) {
  const QList<qint64> all = IdsOf(Seeded());
  // Taken from the middle because the first image would lead the list anyway. With 6 images this
  // is index 3, the fourth.
  const qint64 top = all[all.size() / 2];
  int pages = 0;
  // With no ordering term the app's address reads "/?&page_size=...".
  const QJsonArray paged = AllPages(Url(QStringLiteral("/api/galleries/images/small/?&page_size=3&top_id=%1").arg(top)), {}, &pages);
  const QList<qint64> ids = IdsOf(paged);
  ASSERT_FALSE(ids.isEmpty());
  EXPECT_EQ(ids.first(), top);
  EXPECT_EQ(ids.size(), all.size());
  // The set drops repeated ids, so equal sizes mean that no image came twice. The top image in
  // particular must not show up again at its usual place on a later page.
  EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), all.size());
  // Rounds up: 7 images make (7 + 2) / 3 = 3 pages of 3, 3 and 1, and 6 images make 8 / 3 = 2 full
  // ones.
  EXPECT_EQ(pages, (all.size() + 2) / 3);

  // A top id outside the filter is not pulled in (the wall of one user never shows another's).
  const QJsonObject other = Seeded().first().toObject();
  QJsonArray someoneElse;
  for (const auto& record : Seeded())
    if (record.toObject().value("userId") != other.value("userId")) someoneElse.append(record);
  ASSERT_FALSE(someoneElse.isEmpty());
  const qint64 foreign = someoneElse.first().toObject().value("id").toInteger();
  const QList<qint64> wall = IdsOf(Seeded(QStringLiteral("&user_id=%1&top_id=%2").arg(other.value("userId").toInteger()).arg(foreign)));
  EXPECT_FALSE(wall.contains(foreign));
}

TEST_F(GalleryTest, PublishingNeedsATokenAndARealPngOfAPicture) {
  const Account artist = CreateAccount("gallery_artist");
  const QByteArray png = ImageBytes(300, 200);
  const QByteArray jpeg = ImageBytes(30, 20, "JPEG");
  const QByteArray text = "not a picture at all";
  // A PNG's signature and header chunk take 33 bytes, so these 50 still state a valid format and
  // size. Only decoding the picture itself reveals that the rest is gone.
  const QByteArray truncated = png.left(50);
  const QByteArray scratch = SomeScratchId();

  const HttpAnswer anonymous = Send("POST", Url("/api/galleries/image/save/"),
                                    MultipartBody({{"size", "small"}, {"scratch_id", scratch}}, &png), MultipartHeaders());
  EXPECT_EQ(anonymous.status, 401);
  EXPECT_EQ(anonymous.Header("WWW-Authenticate"), "Token");
  Account forged = artist;
  forged.token = QString(40, QLatin1Char('0'));
  EXPECT_EQ(Publish(forged, {{"scratch_id", scratch}}, &png).status, 401);

  // `field` is the key the error answer has to contain, so a request refused for another reason
  // than the intended one fails the test. `file` points to the arrays above, or is null for a form
  // without a file part.
  struct Case {
    const char* name;
    QList<QPair<QByteArray, QByteArray>> fields;
    const QByteArray* file;
    const char* field;
  };
  const QList<Case> refused = {
      {"no file", {{"scratch_id", scratch}}, nullptr, "file"},
      {"a JPEG", {{"scratch_id", scratch}}, &jpeg, "file"},
      {"text", {{"scratch_id", scratch}}, &text, "file"},
      {"truncated PNG", {{"scratch_id", scratch}}, &truncated, "file"},
      {"no scratch id", {}, &png, "scratch_id"},
      {"unknown picture", {{"scratch_id", "987654"}}, &png, "scratch_id"},
      {"scratch id not a number", {{"scratch_id", "seven"}}, &png, "scratch_id"},
      {"unknown size word", {{"size", "huge"}, {"scratch_id", scratch}}, &png, "size"},
  };
  for (const Case& c : refused) {
    const HttpAnswer answer = Publish(artist, c.fields, c.file);
    EXPECT_EQ(answer.status, 400) << c.name;
    EXPECT_TRUE(answer.Json().contains(c.field)) << c.name << " " << answer.body.toStdString();
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty()) << c.name;
  }
  // Written by hand because MultipartBody ends every body with the closing boundary, and here it
  // has to be absent.
  const HttpAnswer broken = Send("POST", Url("/api/galleries/image/save/"), "--XyZ\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\nno end",
                                 MultipartHeaders(artist.Auth()));
  EXPECT_EQ(broken.status, 400);

  const HttpAnswer published = Publish(artist, {{"size", "small"}, {"scratch_id", scratch}}, &png);
  ASSERT_EQ(published.status, 200) << published.body.toStdString();
  const QJsonObject record = published.Json();
  EXPECT_EQ(record.value("user").toObject().value("id").toInteger(), artist.id);
  EXPECT_EQ(record.value("scratch").toObject().value("id").toInt(), scratch.toInt());
  EXPECT_EQ(record.value("like").toInt(), 0);
  // The 300 x 200 of the upload has to come back unchanged, so preview_hdr may not be scaled down.
  const QImage stored = QImage::fromData(Send("GET", record.value("preview_hdr").toString()).body);
  EXPECT_EQ(stored.size(), QSize(300, 200));

  // Exactly one image also shows that none of the refused attempts above left a record behind for
  // this artist.
  const QJsonArray mine = Seeded("&ordering=-created_at&user_id=" + QString::number(artist.id));
  ASSERT_EQ(mine.size(), 1);
  EXPECT_EQ(mine.first().toObject().value("id"), record.value("id"));
  EXPECT_EQ(Get(QStringLiteral("/api/accounts/profile/lookup/%1").arg(artist.id)).Json().value("published").toInt(), 1);
}

TEST_F(GalleryTest, LikesCountOncePerUserAndOncePerAnonymousClient) {
  const QList<qint64> ids = IdsOf(Seeded("&ordering=-created_at"));
  ASSERT_GE(ids.size(), 2);
  const qint64 image = ids.first();
  // The image may already have likes, so every count below is relative to this one. Starting from
  // 5, the anonymous like gives 6 and the fan's gives 7; the anonymous unlike goes back to 6 and
  // the fan's to 5, and repeating a step changes nothing.
  const int before = Likes(image);
  auto like = [](qint64 id, const char* action, const HeaderList& headers = {}) {
    return Get(QStringLiteral("/api/galleries/image/%1/%2/").arg(action).arg(id), headers);
  };

  // The app likes without a token: one like per client address, however often it is sent.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(like(image, "like").status, 200);
  EXPECT_EQ(Likes(image), before + 1);
  const Account fan = CreateAccount("gallery_fan");
  EXPECT_EQ(like(image, "like", fan.Auth()).Json().value("like").toInt(), before + 2);
  EXPECT_EQ(like(image, "like", fan.Auth()).Json().value("like").toInt(), before + 2);
  EXPECT_EQ(like(image, "unlike").Json().value("like").toInt(), before + 1);
  EXPECT_EQ(like(image, "unlike").Json().value("like").toInt(), before + 1);
  EXPECT_EQ(like(image, "unlike", fan.Auth()).Json().value("like").toInt(), before);

  // An image nobody liked stays at 0 when unliked.
  const Account artist = CreateAccount("gallery_unloved");
  // The upload is a new image by a new account, so both its own count and the artist's total are
  // known to start at 0.
  const QByteArray png = ImageBytes(16, 16);
  const qint64 fresh = Publish(artist, {{"scratch_id", SomeScratchId()}}, &png).Json().value("id").toInteger();
  EXPECT_EQ(like(fresh, "unlike").Json().value("like").toInt(), 0);
  EXPECT_EQ(Likes(fresh), 0);
  ASSERT_EQ(like(fresh, "like").status, 200);
  // The profile adds up the likes its images received, here the single anonymous one on `fresh`.
  EXPECT_EQ(Get(QStringLiteral("/api/accounts/profile/lookup/%1").arg(artist.id)).Json().value("like").toInt(), 1);

  Account forged = fan;
  // Likes are accepted without a token, but a wrong token is refused and does not fall back to
  // counting as an anonymous client.
  forged.token = QString(40, QLatin1Char('a'));
  EXPECT_EQ(like(image, "like", forged.Auth()).status, 401);
  EXPECT_EQ(like(99999999, "like").status, 404);
  EXPECT_EQ(Get("/api/galleries/image/like/abc/").status, 404);
}

TEST_F(GalleryTest, DeletingAnAccountTakesItsArtworksAndLikesAlong) {
  const Account artist = CreateAccount("gallery_leaving");
  const Account fan = CreateAccount("gallery_leaving_fan");
  const QByteArray png = ImageBytes(20, 20);
  const QJsonObject record = Publish(artist, {{"scratch_id", SomeScratchId()}}, &png).Json();
  const qint64 id = record.value("id").toInteger();
  // The list runs from newest to oldest, so its last image is not the one just published. The fan
  // likes this one so that the like's removal can be seen on an image that outlives both accounts.
  const qint64 other = IdsOf(Seeded()).last();
  const int otherBefore = Likes(other);
  ASSERT_EQ(Get(QStringLiteral("/api/galleries/image/like/%1/").arg(other), fan.Auth()).status, 200);
  EXPECT_EQ(Likes(other), otherBefore + 1);

  // The fan goes first, while the liked image is still listed, so the drop in its count can only
  // come from the deleted account's like.
  ASSERT_EQ(Send("DELETE", Url("/api/accounts/profile/settings/"), {}, fan.Auth()).status, 200);
  EXPECT_EQ(Likes(other), otherBefore);
  ASSERT_EQ(Send("DELETE", Url("/api/accounts/profile/settings/"), {}, artist.Auth()).status, 200);
  EXPECT_FALSE(IdsOf(Seeded()).contains(id));
  // The address was noted before the deletion, so this asks for the file itself and not just for
  // the record.
  EXPECT_EQ(Send("GET", record.value("preview_sd").toString()).status, 404);
}

// Runs one statement on the server's database over a connection of the test's own.
void RunOnServerDatabase(const QString& dataDir, const QString& sql) {
  const QString name = QStringLiteral("gallery-test-side-connection");
  {
    // The inner block destroys the query and the connection object before removeDatabase runs,
    // since Qt warns about a connection that is still in use and leaves its queries invalid. The
    // ASSERT macros need a function that returns void.
    QSqlDatabase db = OpenDatabase(dataDir, name);
    ASSERT_TRUE(db.isOpen());
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
  }
  QSqlDatabase::removeDatabase(name);
}

// Makes the server's database refuse every `operation` (INSERT or DELETE) on `table`, until Allow.
void Refuse(const QString& dataDir, const QString& operation, const QString& table) {
  // A PostgreSQL trigger can only call a function, so that is created first; an SQLite trigger
  // carries its statements in its own body. Either raises an error for the affected row, which
  // makes the server's statement fail. The names are fixed, so one refusal can be in place in a
  // database at a time.
  if (OnPostgres()) {
    RunOnServerDatabase(dataDir, QStringLiteral("CREATE FUNCTION refused_by_test() RETURNS trigger LANGUAGE plpgsql AS "
                                                "$$ BEGIN RAISE EXCEPTION 'refused by the test'; END $$"));
    RunOnServerDatabase(dataDir, QStringLiteral("CREATE TRIGGER refused BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                                "refused_by_test()").arg(operation, table));
  } else {
    RunOnServerDatabase(dataDir, QStringLiteral("CREATE TRIGGER refused BEFORE %1 ON %2 "
                                                "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END").arg(operation, table));
  }
}

void Allow(const QString& dataDir, const QString& table) {
  if (OnPostgres()) {
    // The trigger depends on the function and has to go first, or PostgreSQL refuses to drop the
    // function.
    RunOnServerDatabase(dataDir, QStringLiteral("DROP TRIGGER refused ON %1").arg(table));
    RunOnServerDatabase(dataDir, QStringLiteral("DROP FUNCTION refused_by_test()"));
  } else {
    // SQLite trigger names are unique within the database, so the table is not needed here.
    RunOnServerDatabase(dataDir, QStringLiteral("DROP TRIGGER refused"));
  }
}

TEST_F(GalleryTest, AnAccountDeletionThatFailsKeepsTheArtworkFiles) {
  // The deletion runs in one transaction; the files of its artworks may go only once it is
  // committed, or a failure would leave records whose pictures are gone.
  const Account artist = CreateAccount("gallery_staying");
  const QByteArray png = ImageBytes(20, 20);
  const QJsonObject record = Publish(artist, {{"scratch_id", SomeScratchId()}}, &png).Json();
  const QString preview = record.value("preview_sd").toString();
  // Shows that the file is served beforehand; without this, the 200 after the failed deletion
  // would have nothing to be compared with.
  ASSERT_EQ(Send("GET", preview).status, 200);

  Refuse(DataDir(), QStringLiteral("DELETE"), QStringLiteral("users"));
  const HttpAnswer refused = Send("DELETE", Url("/api/accounts/profile/settings/"), {}, artist.Auth());
  // Lifted before the results are checked, and needed for the deletion at the end, which has to
  // succeed.
  Allow(DataDir(), QStringLiteral("users"));
  EXPECT_EQ(refused.status, 500);
  EXPECT_TRUE(IdsOf(Seeded()).contains(record.value("id").toInteger()));
  EXPECT_EQ(Send("GET", preview).status, 200);

  // The same request with the same token now goes through, so the account survived the failed
  // attempt intact and the trigger was what stopped it.
  ASSERT_EQ(Send("DELETE", Url("/api/accounts/profile/settings/"), {}, artist.Auth()).status, 200);
  EXPECT_EQ(Send("GET", preview).status, 404);
}

TEST(GallerySeedingTest, PicturesColouredFromTransparentLineArtLieOnWhitePaper) {
  // The generated catalogue's line art is drawn on a transparent sheet, whose clear pixels read
  // as black wherever the alpha is dropped.
  QTemporaryDir dir;
  // This test needs the generated catalogue, so it starts a server of its own and does not use the
  // fixture's.
  server::ServerConfig config = SmallConfig(dir.path());
  config.seedSource = server::SeedSource::Generated;
  server::EmbeddedServer generated(config);
  ASSERT_TRUE(generated.Start());
  // Gives the address of the first record's small preview. An empty list yields an empty address,
  // and the status check below then fails.
  auto first = [&](const QString& path) {
    const HttpAnswer answer = Send("GET", generated.BaseUrl() + path);
    return answer.Json().value("results").toArray().first().toObject().value("preview_sd").toString();
  };
  // Gallery images and challenge pictures come from different lists, so one of each is examined.
  for (const QString& preview : {first(QStringLiteral("/api/galleries/images/small/?page_size=1")),
                                 first(QStringLiteral("/api/challenges/competitions/small/?page_size=1"))}) {
    SCOPED_TRACE(preview.toStdString());
    // A body that is no picture fails the check below too, because DarkShare answers 1 for it.
    const HttpAnswer image = Send("GET", preview);
    ASSERT_EQ(image.status, 200);
    // The small generated pictures are about a third lines; dropped alpha makes them black all over.
    EXPECT_LT(DarkShare(image.body), 0.6);
  }
}

TEST(GallerySeedingTest, AFailedSeedingLeavesNoPicturesWithoutRows) {
  // A seeding's rows are rolled back when it fails, so every picture written for them (the
  // artworks, and the photos of the sample users it would have created) has to go too. The
  // challenges seed first and create the sample users; when the gallery fails after them, the
  // users keep their photos.
  struct Case {
    const char* refused;  // the table whose rows the seeding cannot store
    const char* folder;   // of the artworks that must not stay
  };
  for (const Case& c : {Case{"gallery_images", "/media/gallery"}, Case{"challenge_entries", "/media/challenges"}}) {
    SCOPED_TRACE(c.refused);
    QTemporaryDir dir;
    // The first start is only there to create the tables, because a trigger needs its table to
    // exist. It must not seed, or the second start would find the rows already in place.
    server::ServerConfig empty = SmallConfig(dir.path());
    empty.seedSource = server::SeedSource::None;
    {
      // The block shuts this server down before the trigger is planted and before the next server
      // opens the same folder.
      server::EmbeddedServer migrated(empty);
      ASSERT_TRUE(migrated.Start());
    }
    Refuse(dir.path(), QStringLiteral("INSERT"), QString::fromLatin1(c.refused));
    // Started with the seeding that SmallConfig sets up, on tables that now refuse the rows, so
    // Start itself has to report the failure.
    server::EmbeddedServer seeding(SmallConfig(dir.path()));
    QString error;
    EXPECT_FALSE(seeding.Start(&error));
    EXPECT_FALSE(error.isEmpty());
    // Collects the photo files that the remaining user rows still refer to. When the gallery is
    // refused, the users created along with the challenges keep theirs; when the challenges are
    // refused, the users are rolled back too and their photos count as leftovers.
    QSet<QString> named;
    const QString connection = QStringLiteral("gallery-test-photos");
    {
      QSqlDatabase db = OpenDatabase(dir.path(), connection);
      ASSERT_TRUE(db.isOpen());
      QSqlQuery photos(db);
      ASSERT_TRUE(photos.exec(QStringLiteral("SELECT photo_original, photo_hd, photo_sd FROM users")));
      // The columns hold paths relative to the media folder. Each is extended to the form the
      // directory walk returns, since the two are compared as plain text.
      while (photos.next())
        for (int i = 0; i < 3; ++i) named.insert(dir.path() + QStringLiteral("/media/") + photos.value(i).toString());
    }
    QSqlDatabase::removeDatabase(connection);
    // Ends up with the files on disk that no user row names. Artworks are never among the named
    // photos, so a single file in the artwork folder is enough to fail.
    QStringList left;
    for (const QString& folder : {QStringLiteral("/media/profiles"), QString::fromLatin1(c.folder)}) {
      // A folder that was never created simply has no files to offer, which counts as nothing left
      // behind.
      QDirIterator files(dir.path() + folder, QDir::Files, QDirIterator::Subdirectories);
      while (files.hasNext())
        if (const QString file = files.next(); !named.contains(file)) left << file;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
  }
}

}  // namespace
