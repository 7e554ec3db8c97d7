/*
 * Checks the lists of music, tutorial videos and house ads against the files and records they
 * point to, not just their JSON. Listed files are downloaded and recognised by their leading bytes
 * or by decoding them as images, and ad links are looked up through the categories and challenges
 * endpoints. A separate test starts two servers in turn on one data folder to show that media
 * missing after the first start are filled in by the next.
 */
#include "tests/server/CommunityHelpers.h"

#include "server/EmbeddedServer.h"

#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

class MediaListTest : public ServerTest {};

// MPEG audio starts with an ID3 tag or a frame sync (eleven set bits).
bool IsMpegAudio(const QByteArray& bytes) {
  if (bytes.startsWith("ID3")) return true;
  // The first byte gives eight set bits and the mask 0xE0 the top three of the second: FF FB
  // passes, since FB & E0 is E0. The casts matter where char is signed, because 0xFF would then
  // read as -1.
  return bytes.size() > 2 && quint8(bytes[0]) == 0xFF && (quint8(bytes[1]) & 0xE0) == 0xE0;
}

// An MP4 file opens with a box whose type is "ftyp".
bool IsMp4(const QByteArray& bytes) { return bytes.size() > 12 && bytes.mid(4, 4) == "ftyp"; }

TEST_F(MediaListTest, MusicListsRealMpegTracksIncludingTheDefaultTrack) {
  const HttpAnswer answer = Get("/api/medias/list/?category=audio");
  ASSERT_EQ(answer.status, 200);
  const QJsonArray tracks = answer.Json().value("results").toArray();
  ASSERT_GE(tracks.size(), 4);
  // The default track is looked up by its fixed id, 16, so the seeded ids must stay stable.
  EXPECT_TRUE(IdsOf(tracks).contains(16));
  for (const auto& t : tracks) {
    const QJsonObject track = t.toObject();
    EXPECT_EQ(track.value("category").toString(), "audio");
    EXPECT_FALSE(track.value("name").toString().isEmpty());
    EXPECT_TRUE(QDateTime::fromString(track.value("createdAt").toString(), Qt::ISODate).isValid());
    const HttpAnswer file = Send("GET", track.value("file").toString());
    ASSERT_EQ(file.status, 200) << track.value("file").toString().toStdString();
    EXPECT_EQ(file.Header("Content-Type"), "audio/mpeg");
    EXPECT_TRUE(IsMpegAudio(file.body));
  }
}

TEST_F(MediaListTest, TutorialsAreRealMp4VideosInIdOrder) {
  const QJsonArray tutorials = Get("/api/medias/list/?category=video&ordering=id").Json().value("results").toArray();
  ASSERT_EQ(tutorials.size(), 3);
  const QList<qint64> ids = IdsOf(tutorials);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  for (const auto& t : tutorials) {
    const QJsonObject tutorial = t.toObject();
    EXPECT_EQ(tutorial.value("category").toString(), "video");
    // The app names its cached copy after the tutorial, so the name must be a plain file name.
    EXPECT_FALSE(tutorial.value("name").toString().contains('/'));
    const HttpAnswer file = Send("GET", tutorial.value("file").toString());
    ASSERT_EQ(file.status, 200);
    EXPECT_EQ(file.Header("Content-Type"), "video/mp4");
    EXPECT_TRUE(IsMp4(file.body));
  }
  // Comparing the two ends is enough to tell a descending list from an ascending one, as the three
  // ids differ.
  const QList<qint64> reversed = IdsOf(Get("/api/medias/list/?category=video&ordering=-id").Json().value("results").toArray());
  EXPECT_EQ(reversed.first(), ids.last());
  // An unknown category or sort field must be refused, not ignored or answered with an empty list.
  EXPECT_EQ(Get("/api/medias/list/?category=pictures").status, 400);
  EXPECT_EQ(Get("/api/medias/list/?category=video&ordering=length").status, 400);
}

TEST_F(MediaListTest, HouseAdsAnswerBothGroupsWithBannersAndWorkingLinks) {
  const HttpAnswer answer = Get("/api/ads/");
  ASSERT_EQ(answer.status, 200);
  const QJsonArray groups = QJsonDocument::fromJson(answer.body).array();
  QMap<QString, QJsonArray> byName;
  for (const auto& g : groups) byName[g.toObject().value("name").toString()] = g.toObject().value("images").toArray();
  ASSERT_TRUE(byName.contains("Top_Android"));
  ASSERT_TRUE(byName.contains("Top_Inner_Link"));
  // The order is checked on the array as received, because QMap sorts its keys and would put
  // Top_Android first in any case.
  EXPECT_EQ(groups.first().toObject().value("name").toString(), "Top_Android");

  QStringList links;
  for (const auto& group : byName) {
    for (const auto& a : group) {
      const QJsonObject ad = a.toObject();
      links.append(ad.value("url").toString());
      // Decoding the download catches an error page or a damaged file, as both give a null image.
      EXPECT_FALSE(QImage::fromData(Send("GET", ad.value("file").toString()).body).isNull());
    }
  }
  for (const char* link : {"inner://library", "inner://gallery", "inner://myWork"}) EXPECT_TRUE(links.contains(link)) << link;
  EXPECT_TRUE(std::any_of(links.begin(), links.end(), [](const QString& l) { return l.startsWith("https://"); }));

  // Category and challenge links name records that exist; one challenge runs, one has ended.
  QList<qint64> categories;
  for (const auto& c : Get("/api/resources/categories/").Json().value("results").toArray()) categories.append(c.toObject().value("id").toInteger());
  int running = 0, ended = 0;
  for (const QString& link : links) {
    if (link.startsWith("inner://category_")) {
      EXPECT_TRUE(categories.contains(link.mid(17).toLongLong())) << link.toStdString();
    }
    if (!link.startsWith("inner://challenges_")) continue;
    const HttpAnswer challenge = Get("/api/challenges/competition/one/big/" + link.mid(19) + "/");
    ASSERT_EQ(challenge.status, 200) << link.toStdString();
    // A challenge without a readable end date counts as running; one whose end lies before the
    // current UTC time counts as ended.
    const QDateTime end = QDateTime::fromString(challenge.Json().value("published_to").toString(), Qt::ISODate);
    (end.isValid() && end < QDateTime::currentDateTimeUtc() ? ended : running)++;
  }
  EXPECT_EQ(running, 1);
  EXPECT_EQ(ended, 1);
}

// Without the encoders on the machine the server still starts and seeds, only without the media
// files, and the next start that finds them fills the lists.
TEST(MediaListSeeding, MissingEncodersLeaveTheListsEmptyAndALaterStartFillsThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray path = qgetenv("PATH");
  // PATH now names just the new, empty folder, so programs looked up through it are not found. The
  // same folder is the server's data folder.
  qputenv("PATH", dir.path().toLocal8Bit());
  {
    server::EmbeddedServer first(SmallConfig(dir.path()));
    QString error;
    const bool started = first.Start(&error);
    // PATH is restored before the assertion, because a failed ASSERT leaves the test at once and
    // later tests would inherit the changed value.
    qputenv("PATH", path);
    ASSERT_TRUE(started) << error.toStdString();
    EXPECT_EQ(Send("GET", first.BaseUrl() + "/api/medias/list/?category=audio").Json().value("count").toInt(), 0);
    EXPECT_EQ(Send("GET", first.BaseUrl() + "/api/medias/list/?category=video").Json().value("count").toInt(), 0);
    // Pictures are still seeded, which shows that the empty media lists do not come from a start
    // that skipped seeding altogether.
    EXPECT_GT(Send("GET", first.BaseUrl() + "/api/galleries/images/small/").Json().value("count").toInt(), 0);
  }
  // The first server is gone by now, as its block has ended, so the two never share the folder at
  // the same time.
  server::EmbeddedServer second(SmallConfig(dir.path()));
  ASSERT_TRUE(second.Start());
  EXPECT_GE(Send("GET", second.BaseUrl() + "/api/medias/list/?category=audio").Json().value("count").toInt(), 4);
  EXPECT_EQ(Send("GET", second.BaseUrl() + "/api/medias/list/?category=video").Json().value("count").toInt(), 3);
}

TEST_F(MediaListTest, ARowAddedAfterTheSeededMediaTakesAFreshId) {
  // The sample media are stored with ids of their own; a row the database numbers afterwards must
  // not be given one of them.
  ASSERT_TRUE(Sql("INSERT INTO media_items (category, name, file_path, created_at) VALUES ('audio', 'Added later', 'music/later.mp3', 0)"));
  // The row is taken out again because this test creates no music/later.mp3, while the music test
  // downloads every listed track.
  EXPECT_TRUE(Sql("DELETE FROM media_items WHERE name = 'Added later'"));
}

}  // namespace
