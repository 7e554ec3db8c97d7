/*
 * Tests the challenge routes over HTTP, from lists and designs to entries, submissions and votes.
 * The fixture finds seeded challenges by name, one running, one ended and one still to start, and
 * each further request uses ids taken from earlier answers: challenge, then design, then entry,
 * then vote. Tests that submit or vote make their own accounts and add to the running challenge.
 * The checks on ordering and paging of entries use the ended challenge, which refuses submissions
 * and votes, so its lists hold still between requests.
 */
#include "tests/server/CommunityHelpers.h"

#include <QDateTime>
#include <QImage>
#include <QSet>

namespace {

class ChallengesTest : public ServerTest {
 protected:
  // The query is appended to an address that already has a key, so it must begin with &.
  static QJsonArray Challenges(const QString& query = {}) {
    return AllPages(Url("/api/challenges/competitions/small/?page_size=100" + query));
  }
  // Reads the list anew on each call. A function that returns a value cannot use the ASSERT
  // macros, so a missing name is recorded as a failure and the test goes on with an empty object,
  // whose id reads as 0.
  static QJsonObject Named(const QString& name) {
    for (const auto& c : Challenges())
      if (c.toObject().value("name").toString() == name) return c.toObject();
    ADD_FAILURE() << "no challenge " << name.toStdString();
    return {};
  }
  // These names tie the tests to the seed data. The list test below checks that the three
  // challenges really are running, ended and upcoming.
  static qint64 Running() { return Named("Spring Mandalas").value("id").toInteger(); }
  static qint64 Ended() { return Named("Night Garden").value("id").toInteger(); }
  static qint64 Upcoming() { return Named("Ocean Friends").value("id").toInteger(); }
  static QJsonArray Designs(qint64 challenge) {
    return AllPages(Url(QStringLiteral("/api/challenges/competition/images/small/?challenge_id=%1&page_size=100&ordering=-votes_average").arg(challenge)));
  }
  // Newest first, so first() is the latest entry; the submission and vote tests count on this to
  // find what they have just added. An extra query must begin with &.
  static QJsonArray Entries(qint64 challenge, const QString& query = {}) {
    return AllPages(Url(QStringLiteral("/api/challenges/user/images/small/?ordering=-created_at&challenge_id=%1&page_size=100").arg(challenge) + query));
  }
  // A null file stands for a form sent without a picture.
  static HttpAnswer Submit(const Account& account, qint64 challenge, qint64 design, const QByteArray* file) {
    return Send("POST", Url("/api/challenges/user/image/save/"),
                MultipartBody({{"size", "small"}, {"challenge_id", QByteArray::number(challenge)}, {"scratch_id", QByteArray::number(design)}}, file),
                MultipartHeaders(account.Auth()));
  }
  // Takes the body as raw bytes, so that broken JSON can be sent too; an empty header list makes
  // the request anonymous.
  static HttpAnswer Vote(const QByteArray& body, const HeaderList& auth) {
    HeaderList headers = auth;
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return Send("POST", Url("/api/challenges/user/image/vote/"), body, headers);
  }
  // The amount is put in as JSON text without added quotes, so the caller picks the type: 3 is a
  // number, "many" with its own quotes a string, and null stays null.
  static QByteArray VoteBody(qint64 image, const QByteArray& amount) {
    return "{\"image_id\":" + QByteArray::number(image) + ",\"amount\":" + amount + "}";
  }
};

TEST_F(ChallengesTest, ListsFilterByRunningStateAndOrder) {
  const QSet<QString> names = [] {
    QSet<QString> all;
    for (const auto& c : Challenges()) all.insert(c.toObject().value("name").toString());
    return all;
  }();
  // The additional parentheses keep the commas between the braces from being read as separators of
  // macro arguments. Sets are compared because the order does not matter here.
  EXPECT_EQ(names, (QSet<QString>{"Night Garden", "Endless Patterns", "Spring Mandalas", "Ocean Friends"}));
  auto namesOf = [](const QJsonArray& list) {
    QSet<QString> out;
    for (const auto& c : list) out.insert(c.toObject().value("name").toString());
    return out;
  };
  // The app's active and expired lists, first page ordered by category position.
  EXPECT_EQ(namesOf(Challenges("&expired=false&started=true&ordering=category__position")),
            (QSet<QString>{"Endless Patterns", "Spring Mandalas"}));
  // The ordering value ends in a blank, and the list has to come back all the same.
  EXPECT_EQ(namesOf(Challenges("&expired=true&started=true&ordering=category__position ")), QSet<QString>{"Night Garden"});
  EXPECT_EQ(namesOf(Challenges("&started=false")), QSet<QString>{"Ocean Friends"});

  const QDateTime now = QDateTime::currentDateTimeUtc();
  // A null published_to means that there is no end, which is why this challenge belongs to the
  // list with expired=false above.
  EXPECT_TRUE(Named("Endless Patterns").value("published_to").isNull());
  EXPECT_LT(QDateTime::fromString(Named("Night Garden").value("published_to").toString(), Qt::ISODate), now);
  EXPECT_GT(QDateTime::fromString(Named("Spring Mandalas").value("published_to").toString(), Qt::ISODate), now);
  const QJsonObject running = Named("Spring Mandalas");
  for (const char* key : {"id", "created_at", "name", "level", "published_to", "preview_sd", "preview", "preview_hd",
                          "preview_hdr", "data", "generated", "zipped", "file", "category_id"})
    EXPECT_TRUE(running.contains(key)) << key;
  EXPECT_FALSE(QImage::fromData(Send("GET", running.value("preview_sd").toString()).body).isNull());

  // Trending: most votes first, at most eight.
  const QJsonObject trending = Get("/api/challenges/competitions/small/?ordering=-votes_count&page_size=8").Json();
  // All four challenges fit on a page of eight, so the count takes in the upcoming one as well.
  EXPECT_EQ(trending.value("count").toInt(), 4);
  const QString top = trending.value("results").toArray().first().toObject().value("name").toString();
  EXPECT_NE(top, "Ocean Friends");  // the upcoming challenge has no votes

  // Category position ascending.
  QMap<qint64, int> position;
  // The categories arrive in menu order, so the place in that list serves as position. Since C++17
  // the right side of an assignment is evaluated first, so size() is read before the new key is
  // inserted: the first category gets 0, the second 1.
  for (const auto& c : Get("/api/resources/categories/").Json().value("results").toArray())
    position[c.toObject().value("id").toInteger()] = position.size();
  int last = -1;
  for (const auto& c : Challenges("&ordering=category__position")) {
    // A challenge whose category is not in the list counts as 1 << 20, beyond any real position,
    // and so has to come last. Equal neighbours are fine, since several challenges may share a
    // category.
    const int p = position.value(c.toObject().value("category_id").toInteger(), 1 << 20);
    EXPECT_GE(p, last);
    last = p;
  }
  // A value that is not understood is refused and not quietly ignored, which would return a list
  // with the wrong contents.
  for (const char* query : {"expired=maybe", "started=2", "ordering=-popularity"})
    EXPECT_EQ(Get(QStringLiteral("/api/challenges/competitions/small/?") + query).status, 400) << query;
}

TEST_F(ChallengesTest, OneChallengeAndItsDesigns) {
  const qint64 running = Running();
  const HttpAnswer one = Get(QStringLiteral("/api/challenges/competition/one/big/%1/").arg(running));
  ASSERT_EQ(one.status, 200);
  EXPECT_EQ(one.Json().value("name").toString(), "Spring Mandalas");
  EXPECT_EQ(Get("/api/challenges/competition/one/big/999999/").status, 404);

  const QJsonArray designs = Designs(running);
  // With two or more designs, the last one taken below differs from the first, so a lookup that
  // ignored the design and returned the first would be noticed.
  ASSERT_GE(designs.size(), 2);
  for (const auto& d : designs) {
    const QJsonObject design = d.toObject();
    EXPECT_EQ(design.value("challenge_id").toInteger(), running);
    const QImage outline = QImage::fromData(Send("GET", design.value("outline").toString()).body);
    const QImage region = QImage::fromData(Send("GET", design.value("region").toString()).body);
    EXPECT_FALSE(outline.isNull());
    // Both images need equal dimensions, so that a point in the outline has its counterpart in the
    // region map.
    EXPECT_EQ(region.size(), outline.size());
  }
  // The big lookup by challenge and design answers the list envelope holding that design.
  const qint64 design = designs.last().toObject().value("id").toInteger();
  const QJsonObject big = Get(QStringLiteral("/api/challenges/competition/images/big/?challenge_id=%1&scratch_id=%2").arg(running).arg(design)).Json();
  EXPECT_EQ(big.value("count").toInt(), 1);
  EXPECT_EQ(big.value("results").toArray().first().toObject().value("id").toInteger(), design);
  // The same design asked for under another challenge: both keys have to match, and the outcome is
  // an empty list with count 0, not an error.
  const QJsonObject elsewhere = Get(QStringLiteral("/api/challenges/competition/images/big/?challenge_id=%1&scratch_id=%2").arg(Ended()).arg(design)).Json();
  EXPECT_EQ(elsewhere.value("count").toInt(), 0);
  EXPECT_EQ(Get("/api/challenges/competition/images/small/?challenge_id=x").status, 400);
}

TEST_F(ChallengesTest, EntriesOrderFilterPageAndPutTheTappedOneFirst) {
  const qint64 ended = Ended();
  const QJsonArray entries = Entries(ended);
  // Four entries at two to a page give at least two pages, so the checks below cross a page
  // border.
  ASSERT_GE(entries.size(), 4);
  const QJsonObject entry = entries.first().toObject();
  for (const char* key : {"id", "challenge_id", "created_at", "preview_sd", "preview_hd", "preview", "outline", "region",
                          "scratch_id", "votes_count", "votes_average", "user_id", "user"})
    EXPECT_TRUE(entry.contains(key)) << key;
  // Entries carry the design id as a string, while the designs list gives it as a number, so
  // comparisons further down go through strings.
  EXPECT_TRUE(entry.value("scratch_id").isString());
  EXPECT_FALSE(entry.value("user").toObject().value("username").toString().isEmpty());

  // Compares neighbours only, which is enough for a whole list. Equal values pass, and so does a
  // list with fewer than two elements.
  auto descending = [](const QJsonArray& list, const char* key) {
    for (qsizetype i = 1; i < list.size(); ++i)
      if (list[i - 1].toObject().value(key).toDouble() < list[i].toObject().value(key).toDouble()) return false;
    return true;
  };
  // Small pages on purpose: the order has to hold from the last entry of one page to the first of
  // the next, with none lost in between.
  const QJsonArray byVotes = AllPages(Url(QStringLiteral("/api/challenges/user/images/small/?ordering=-votes_count&challenge_id=%1&page_size=2").arg(ended)));
  EXPECT_EQ(byVotes.size(), entries.size());
  EXPECT_TRUE(descending(byVotes, "votes_count"));
  // Results: two per page, ordered by average rating.
  int pages = 0;
  const QJsonArray results = AllPages(Url(QStringLiteral("/api/challenges/user/images/small/?ordering=-votes_average&challenge_id=%1&page_size=2").arg(ended)), {}, &pages);
  EXPECT_TRUE(descending(results, "votes_average"));
  // Rounds up for a half-filled last page: 4 entries need 2 pages, 5 need (5 + 1) / 2 = 3.
  EXPECT_EQ(pages, (entries.size() + 1) / 2);

  // The last of the newest-first list is the oldest entry.
  const qint64 tapped = entries.last().toObject().value("id").toInteger();
  const QList<qint64> wall = IdsOf(AllPages(Url(QStringLiteral("/api/challenges/user/images/small/?ordering=-votes_count&challenge_id=%1&page_size=3&top_id=%2").arg(ended).arg(tapped))));
  EXPECT_EQ(wall.first(), tapped);
  // The set drops repeats, so an equal size shows that moving the tapped entry to the front has
  // pushed no other entry out of the pages.
  EXPECT_EQ(QSet<qint64>(wall.begin(), wall.end()).size(), entries.size());

  const QString design = entry.value("scratch_id").toString();
  const QJsonArray same = Entries(ended, "&scratch_id=" + design);
  // An empty answer would make the loop below pass without checking anything.
  ASSERT_FALSE(same.isEmpty());
  for (const auto& e : same) EXPECT_EQ(e.toObject().value("scratch_id").toString(), design);
  // Inspiration asks across challenges by design only.
  EXPECT_EQ(AllPages(Url("/api/challenges/user/images/small/?ordering=-created_at&page_size=18&scratch_id=" + design)).size(), same.size());
}

TEST_F(ChallengesTest, SubmissionsNeedATokenARunningChallengeAndOneOfItsDesigns) {
  const Account artist = CreateAccount("challenge_artist");
  const QByteArray png = ImageBytes(120, 120);
  const QByteArray text = "plain text";
  const qint64 running = Running();
  const qint64 design = Designs(running).first().toObject().value("id").toInteger();
  const qint64 endedDesign = Designs(Ended()).first().toObject().value("id").toInteger();
  const qint64 upcomingDesign = Designs(Upcoming()).first().toObject().value("id").toInteger();

  // The form is complete and valid except for the missing token, so that alone explains the 401.
  EXPECT_EQ(Send("POST", Url("/api/challenges/user/image/save/"),
                 MultipartBody({{"challenge_id", QByteArray::number(running)}, {"scratch_id", QByteArray::number(design)}}, &png),
                 MultipartHeaders()).status, 401);
  struct Case {
    const char* name;
    qint64 challenge;
    qint64 design;
    const QByteArray* file;
  };
  // Each row has one thing wrong. The ended and upcoming challenges get designs of their own, so
  // that the refusal can come only from their dates, and the last two rows use a valid pair, so
  // that it can come only from the file.
  const QList<Case> refused = {
      {"design of another challenge", running, endedDesign, &png},
      {"ended challenge", Ended(), endedDesign, &png},
      {"not yet started", Upcoming(), upcomingDesign, &png},
      {"unknown challenge", 987654, design, &png},
      {"not an image", running, design, &text},
      {"no file", running, design, nullptr},
  };
  for (const Case& c : refused) {
    const HttpAnswer answer = Submit(artist, c.challenge, c.design, c.file);
    EXPECT_EQ(answer.status, 400) << c.name;
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty()) << c.name;
  }
  // The message has to tell the user why; the status alone is the same for each of the refusals
  // above.
  EXPECT_TRUE(Submit(artist, Ended(), endedDesign, &png).Json().value("error").toString().contains("ended"));

  // The same challenge and design as in the rows refused for their file, now with a real image,
  // which shows that those values were acceptable.
  const HttpAnswer accepted = Submit(artist, running, design, &png);
  ASSERT_EQ(accepted.status, 200) << accepted.body.toStdString();
  const QJsonObject entry = accepted.Json();
  EXPECT_EQ(entry.value("scratch_id").toString(), QString::number(design));
  EXPECT_EQ(entry.value("user").toObject().value("id").toInteger(), artist.id);
  EXPECT_EQ(entry.value("votes_count").toInt(), 0);
  // The new entry leads the newest-first list straight away, so a list answered earlier must not
  // hide it.
  EXPECT_EQ(Entries(running).first().toObject().value("id"), entry.value("id"));
}

TEST_F(ChallengesTest, VotesNeedATokenCountOncePerUserAndStayWithinZeroToFive) {
  // Three accounts with separate parts: the artist owns the entry, the judge votes twice, and the
  // second voter is deleted at the end. The artist stays, so the entry is still there for the last
  // check.
  const Account artist = CreateAccount("vote_artist");
  const Account judge = CreateAccount("vote_judge");
  const Account second = CreateAccount("vote_second");
  const QByteArray png = ImageBytes(32, 32);
  const qint64 running = Running();
  const qint64 entry =
      Submit(artist, running, Designs(running).first().toObject().value("id").toInteger(), &png).Json().value("id").toInteger();
  // A refused submission has no id and reads as 0; stopping here avoids a string of misleading
  // vote failures.
  ASSERT_GT(entry, 0);

  EXPECT_EQ(Vote(VoteBody(entry, "3"), {}).status, 401);
  // Just outside the range on both sides, then a fraction, a string and null. The answer has to
  // name the amount field; the limits themselves, 5 and 0, are accepted further down.
  for (const QByteArray& amount : QList<QByteArray>{"-1", "6", "2.5", "\"many\"", "null"}) {
    const HttpAnswer answer = Vote(VoteBody(entry, amount), judge.Auth());
    EXPECT_EQ(answer.status, 400) << amount.toStdString();
    EXPECT_TRUE(answer.Json().contains("amount")) << amount.toStdString();
  }
  // Cut-off JSON and a missing image_id are faults of the request and answer 400, while a
  // well-formed vote for an unknown entry answers 404.
  EXPECT_EQ(Vote("{\"image_id\":", judge.Auth()).status, 400);
  EXPECT_EQ(Vote("{\"amount\":3}", judge.Auth()).status, 400);
  EXPECT_EQ(Vote(VoteBody(99999999, "3"), judge.Auth()).status, 404);

  HttpAnswer answer = Vote(VoteBody(entry, "5"), judge.Auth());
  ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
  EXPECT_EQ(answer.Json().value("votes_count").toInt(), 1);
  // A second vote by the same user replaces the first.
  answer = Vote(VoteBody(entry, "1"), judge.Auth());
  EXPECT_EQ(answer.Json().value("votes_count").toInt(), 1);
  EXPECT_DOUBLE_EQ(answer.Json().value("votes_average").toDouble(), 1.0);
  // Zero is a real vote, not the absence of one: the count rises to 2 and the average becomes (1 +
  // 0) / 2 = 0.5. Had the judge's first vote been kept, it would be (5 + 1 + 0) / 3 = 2.
  answer = Vote(VoteBody(entry, "0"), second.Auth());
  EXPECT_EQ(answer.Json().value("votes_count").toInt(), 2);
  EXPECT_DOUBLE_EQ(answer.Json().value("votes_average").toDouble(), 0.5);
  // The list has to show the same total as the answer to the vote.
  const QJsonObject listed = Entries(running).first().toObject();
  EXPECT_EQ(listed.value("id").toInteger(), entry);
  EXPECT_EQ(listed.value("votes_count").toInt(), 2);

  // The results of an ended challenge are final.
  const qint64 endedEntry = Entries(Ended()).first().toObject().value("id").toInteger();
  const HttpAnswer late = Vote(VoteBody(endedEntry, "4"), judge.Auth());
  EXPECT_EQ(late.status, 400);
  EXPECT_TRUE(late.Json().value("error").toString().contains("ended"));

  // A voter who leaves takes the vote along.
  ASSERT_EQ(Send("DELETE", Url("/api/accounts/profile/settings/"), {}, second.Auth()).status, 200);
  // Of the two votes only the judge's remains. The entry is still the newest in the list, so
  // first() finds it again.
  EXPECT_EQ(Entries(running).first().toObject().value("votes_count").toInt(), 1);
}

}  // namespace
