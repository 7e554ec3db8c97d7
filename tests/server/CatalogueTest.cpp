/*
 * Exercises the catalogue routes over HTTP with two fixtures. CatalogueTest works on a seeded
 * server with three pictures in each category and takes ids from the lists it is given, then
 * follows them into paging, view counting and single records. PicturePageTest starts a server
 * without seed data and inserts its own rows by SQL, so that ids, paths and dates are known
 * exactly. Its server and rows last for the whole suite, so a test added there has to reckon with
 * rows that are already present.
 */
#include "tests/server/ServerFixture.h"

#include <QJsonArray>
#include <QSet>
#include <QUrlQuery>

namespace {

class CatalogueTest : public ServerTest {
 protected:
  // Asks for no further pages; the menu order test makes sure that this list has no next page.
  static QJsonArray Categories() { return Get("/api/resources/categories/").Json().value("results").toArray(); }
  // Gives -1 when no category is called FREE in any letter case; the paging test then fails on its
  // checks.
  static qint64 FreeCategoryId() {
    for (const auto& value : Categories())
      if (value.toObject().value("name").toString().toUpper() == "FREE") return value.toObject().value("id").toInteger();
    return -1;
  }
};

TEST_F(CatalogueTest, VersionAnswersTheSettings) {
  const HttpAnswer answer = Get("/api/configs/version/");
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.Header("Content-Type"), "application/json");
  EXPECT_FALSE(answer.Json().value("version").toString().isEmpty());
  EXPECT_EQ(answer.Json().value("upgradeType").toString(), "soft");
}

TEST_F(CatalogueTest, CategoryListIsCompleteAndInMenuOrderStartingWithFree) {
  const QJsonObject answer = Get("/api/resources/categories/").Json();
  const QJsonArray results = answer.value("results").toArray();
  // With a single category the check that FREE comes first would prove nothing about order.
  ASSERT_GT(results.size(), 1);
  EXPECT_EQ(answer.value("count").toInt(), results.size());
  EXPECT_TRUE(answer.value("next").isNull());
  EXPECT_EQ(results.first().toObject().value("name").toString(), "FREE");
  for (const auto& value : results) {
    EXPECT_TRUE(value.toObject().value("id").isDouble());
    EXPECT_EQ(value.toObject().value("images_count").toInt(), 3);
  }
}

TEST_F(CatalogueTest, PicturePagesFollowNextToTheEndNewestFirstWithCompleteAddresses) {
  const qint64 free = FreeCategoryId();
  // Three pictures at two to a page make two pages, the first with two records and the second with
  // one.
  QString next = Url(QStringLiteral("/api/resources/images/?category_id=%1&ordering=-created_at&page_size=2").arg(free));
  QList<qint64> ids;
  int pages = 0;
  // The limit of ten keeps a next link that leads back to itself from looping for ever; the exact
  // number of pages is checked after the loop.
  while (!next.isEmpty() && pages < 10) {
    const HttpAnswer answer = Send("GET", next);
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const QJsonObject page = answer.Json();
    EXPECT_EQ(page.value("count").toInt(), 3);
    for (const auto& value : page.value("results").toArray()) {
      const QJsonObject picture = value.toObject();
      ids.append(picture.value("id").toInteger());
      // Url puts the server's own address in front, so a bare path such as /media/x.png would fail
      // here.
      for (const char* key : {"preview", "outline", "region"})
        EXPECT_TRUE(picture.value(key).toString().startsWith(Url("/media/"))) << key;
      EXPECT_TRUE(picture.value("is_new").isBool());
    }
    // Later pages keep every other key of the first address.
    if (!page.value("next").isNull()) {
      const QUrlQuery query(QUrl(page.value("next").toString()).query());
      EXPECT_EQ(query.queryItemValue("category_id"), QString::number(free));
      EXPECT_EQ(query.queryItemValue("ordering"), "-created_at");
      EXPECT_EQ(query.queryItemValue("page_size"), "2");
    }
    // A null next becomes an empty string, which ends the loop.
    next = page.value("next").toString();
    ++pages;
  }
  EXPECT_EQ(pages, 2);
  ASSERT_EQ(ids.size(), 3);
  // Seeded pictures are created in id order, so newest first is descending ids.
  EXPECT_GT(ids[0], ids[1]);
  EXPECT_GT(ids[1], ids[2]);
}

TEST_F(CatalogueTest, PictureListWithoutCategoryHoldsEveryPictureAndPreviousLinksBack) {
  const int total = Categories().size() * 3;
  // An unrelated key with escaped characters must come back unchanged in the links.
  const QJsonObject first = Get("/api/resources/images/?ordering=-created_at&page_size=4&note=a%26b%2Bc%20d").Json();
  EXPECT_EQ(first.value("count").toInt(), total);
  EXPECT_TRUE(first.value("previous").isNull());
  const QUrlQuery kept(QUrl(first.value("next").toString()).query());
  // The request's a%26b%2Bc%20d stands for a&b+c d. If the link carried the value unescaped, the &
  // would end it after the a, so comparing the fully decoded value shows whether the escaping
  // survived.
  EXPECT_EQ(kept.queryItemValue("note", QUrl::FullyDecoded), "a&b+c d");
  const QJsonObject second = Send("GET", first.value("next").toString()).Json();
  const QUrlQuery back(QUrl(second.value("previous").toString()).query());
  // The second page links back to the first, which is addressed without a page key, while
  // page_size has to stay or the pages would be cut differently.
  EXPECT_FALSE(back.hasQueryItem("page"));
  EXPECT_EQ(back.queryItemValue("page_size"), "4");
}

TEST_F(CatalogueTest, PageKeysAreCheckedAndPageSizeIsCapped) {
  // A size above the limit is lowered rather than refused. With four categories, for instance, the
  // answer would hold min(100, 12) = 12 pictures.
  EXPECT_EQ(Get("/api/resources/images/?page_size=1000").Json().value("results").toArray().size(),
            std::min(100, int(Categories().size() * 3)));
  // A null detail means that the wording is left open and only the status and a non-empty error
  // are checked.
  struct Case {
    const char* query;
    int status;
    const char* detail;
  };
  // A page that cannot be served answers 404, whether it is past the end, zero or not a number. A
  // malformed filter or an ordering outside the accepted ones answers 400 instead.
  for (const Case& c : {Case{"page=99", 404, "Invalid page."}, Case{"page=0", 404, "Invalid page."},
                        Case{"page=abc", 404, "Invalid page."}, Case{"category_id=abc", 400, nullptr},
                        Case{"ordering=name;DROP", 400, nullptr}}) {
    const HttpAnswer answer = Get(QStringLiteral("/api/resources/images/?") + c.query);
    EXPECT_EQ(answer.status, c.status) << c.query;
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty()) << c.query;
    if (c.detail) {
      EXPECT_EQ(answer.Json().value("detail").toString(), c.detail) << c.query;
    }
  }
  // A well-formed id that no category has is not an error: the filter simply matches nothing.
  const QJsonObject unknown = Get("/api/resources/images/?category_id=987654").Json();
  EXPECT_EQ(unknown.value("count").toInt(), 0);
  EXPECT_TRUE(unknown.value("results").toArray().isEmpty());
}

TEST_F(CatalogueTest, ViewsCountAndOrderThePopularRow) {
  const QJsonArray all = Get("/api/resources/images/?page_size=100").Json().value("results").toArray();
  ASSERT_GE(all.size(), 2);
  // Taken from the end of the default list, so that its first place further down comes from the
  // views and not from the order it had anyway. That needs at least two pictures.
  const qint64 favourite = all.last().toObject().value("id").toInteger();
  // Every list ordered by views is asked once first, so a cached answer that hides new views shows.
  const QStringList byViews = {"/api/resources/images/popular/?page_size=5", "/api/resources/images/?page_size=5&ordering=-views"};
  for (const QString& list : byViews) Get(list);
  // The expected totals run 1, 2, 3, so this picture must not have been viewed before on this
  // server. A test that views pictures could upset this one.
  for (int i = 0; i < 3; ++i) {
    const HttpAnswer view = Get(QStringLiteral("/api/resources/image/view/%1/").arg(favourite));
    ASSERT_EQ(view.status, 200);
    EXPECT_EQ(view.Json().value("views").toInt(), i + 1);
  }
  for (const QString& list : byViews)
    EXPECT_EQ(Get(list).Json().value("results").toArray().first().toObject().value("id").toInteger(), favourite) << list.toStdString();
  EXPECT_EQ(Get("/api/resources/image/view/999999/").status, 404);
}

TEST_F(CatalogueTest, NewRowHoldsOnlyPicturesMarkedNew) {
  const QJsonObject row = Get("/api/resources/images/new/?page_size=100").Json();
  // Without this the loop below would pass on an empty list.
  ASSERT_GT(row.value("count").toInt(), 0);
  for (const auto& value : row.value("results").toArray()) EXPECT_TRUE(value.toObject().value("is_new").toBool());
}

TEST_F(CatalogueTest, BigPictureAnswersOneRecordOrNotFound) {
  const QJsonObject listed = Get("/api/resources/images/?page_size=1").Json().value("results").toArray().first().toObject();
  const HttpAnswer one = Get(QStringLiteral("/api/resources/image/big/%1/").arg(listed.value("id").toInteger()));
  ASSERT_EQ(one.status, 200);
  // Compares whole objects, so the single record must agree with the listed one in every field,
  // addresses included.
  EXPECT_EQ(one.Json(), listed);
  const HttpAnswer missing = Get("/api/resources/image/big/424242/");
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.Json().value("error").toString().isEmpty());
}

TEST_F(CatalogueTest, UnknownRoutesAndWrongMethodsAnswerJson) {
  const HttpAnswer unknown = Get("/api/nothing/here/");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.Json().value("detail").toString(), "Not found.");
  // A known path with a method it does not take is kept apart from an unknown path: 405 with an
  // Allow header naming what is accepted, not 404.
  const HttpAnswer wrong = Send("DELETE", Url("/api/resources/categories/"));
  EXPECT_EQ(wrong.status, 405);
  EXPECT_EQ(wrong.Json().value("detail").toString(), "Method \"DELETE\" not allowed.");
  EXPECT_EQ(wrong.Header("Allow"), "GET");
}

// Pages of a catalogue the test writes itself, each asked for with a query key no earlier
// request used, so every answer is built from the database rather than taken from the cache.
class PicturePageTest : public ServerTest {
 protected:
  // Runs once before the first test of the fixture. With both the catalogue and the media seed
  // switched off, tests can insert categories and pictures under ids of their own choice.
  static void SetUpTestSuite() {
    dataDir = std::make_unique<QTemporaryDir>();
    server::ServerConfig config = SmallConfig(dataDir->path());
    config.seedSource = server::SeedSource::None;
    config.seedMedia = server::MediaSeed::None;
    server = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    ASSERT_TRUE(server->Start(&error)) << error.toStdString();
  }
  // The id is also written as created_at, so a higher id is a newer picture. The path fills three
  // columns, with r/ and p/ in front for region and preview. It goes into the statement as it
  // stands, so a single quote must arrive doubled, and it must not hold a percent sign followed by
  // a digit, which the later arg call could take for a place marker.
  static void AddPicture(int id, int category, const QString& path, bool isNew) {
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pictures (id, category_id, outline_path, region_path, preview_path, "
                                   "is_new, created_at) VALUES (%1, %2, '%3', 'r/%3', 'p/%3', %4, %1)")
                        .arg(id).arg(category).arg(path).arg(isNew ? 1 : 0)));
  }
  // The counter lives as long as the process, so no two calls send the same address. Anything but
  // 200 counts as a failure, so requests meant to be refused go through Get instead.
  static QJsonObject Fresh(const QString& path) {
    static int n = 0;
    const HttpAnswer answer = Get(path + (path.contains('?') ? "&" : "?") + "fresh=" + QString::number(++n));
    EXPECT_EQ(answer.status, 200) << path.toStdString() << answer.body.toStdString();
    return answer.Json();
  }
};

TEST_F(PicturePageTest, BuiltPagesHoldTheRecordsOfOnePictureAndFollowTheTable) {
  ASSERT_TRUE(Sql("INSERT INTO categories (id, name, position) VALUES (1, 'odd', 0), (2, 'empty', 1)"));
  // Paths that need percent-encoding, JSON escaping and the removal of empty segments.
  const QStringList paths = {"catalogue/plain.png", "catalogue/with space/ä ''q\"\\.png", "catalogue//double/slash.png",
                             "catalogue/100%.png"};
  // The ids run from 1 to 4, and 1 and 3 are marked new. The doubled quote in the second path is
  // SQL escaping and is stored as one.
  for (int i = 0; i < paths.size(); ++i) AddPicture(i + 1, 1, paths[i], i % 2 == 0);

  for (const QString list : {"/api/resources/images/?category_id=1", "/api/resources/images/new/",
                              "/api/resources/images/popular/"}) {
    const QJsonObject page = Fresh(list);
    const QJsonArray results = page.value("results").toArray();
    ASSERT_FALSE(results.isEmpty()) << list.toStdString();
    EXPECT_EQ(page.value("count").toInt(), results.size());
    for (const auto& value : results) {
      const QJsonObject record = value.toObject();
      // The list and the single-record route must give equal objects, so a path that is escaped or
      // tidied differently in either of them shows up here.
      EXPECT_EQ(Get(QStringLiteral("/api/resources/image/big/%1/").arg(record.value("id").toInteger())).Json(), record)
          << list.toStdString();
    }
  }

  // Newest first, one to a page, with the links of a page in the middle.
  const QJsonObject second = Fresh("/api/resources/images/?category_id=1&page_size=1&page=2");
  // Newest first the ids are 4, 3, 2, 1, so the second page of one holds 3. The search for "page="
  // in the previous link is not misled by page_size=1, as that text does not contain it.
  EXPECT_EQ(second.value("results").toArray().first().toObject().value("id").toInt(), 3);
  EXPECT_TRUE(second.value("next").toString().contains("page=3"));
  EXPECT_FALSE(second.value("previous").toString().contains("page="));

  // The same statements, run again, see rows added since.
  AddPicture(5, 1, "catalogue/later.png", true);
  const QJsonObject after = Fresh("/api/resources/images/?category_id=1&page_size=2");
  EXPECT_EQ(after.value("count").toInt(), 5);
  EXPECT_EQ(after.value("results").toArray().first().toObject().value("id").toInt(), 5);

  // An empty list has a first page without results, and no page past the end.
  const QJsonObject empty = Fresh("/api/resources/images/?category_id=2");
  EXPECT_EQ(empty.value("count").toInt(), 0);
  EXPECT_TRUE(empty.value("results").toArray().isEmpty());
  EXPECT_TRUE(empty.value("next").isNull());
  // Category 2 has no pictures, so its page 2 is past the end; the five pictures at two to a page
  // make three pages, so page 4 is too. The value x cannot clash with the numbers that Fresh hands
  // out.
  for (const QString past : {"/api/resources/images/?category_id=2&page=2&fresh=x", "/api/resources/images/?page=4&page_size=2"}) {
    const HttpAnswer answer = Get(past);
    EXPECT_EQ(answer.status, 404) << past.toStdString();
    EXPECT_EQ(answer.Json().value("detail").toString(), "Invalid page.");
  }
}

}  // namespace
