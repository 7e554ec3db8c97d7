/*
 * Checks how challenge records behave once filled, without a server or a window. The first test
 * sets end dates directly and asks for expiry and time left against a fixed clock; the other two
 * parse JSON text through the reader and look at preview addresses and at how result pages are
 * joined. Table-driven cases print their input on failure through SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include "app/core/ChallengeRecords.h"
#include "engine/json/JsonReader.h"

using namespace app;

namespace {

// A fixed local time in whole seconds, so writing it as text without milliseconds and parsing it
// back loses nothing.
const QDateTime kNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0));

Challenge EndingAt(const QString& publishedTo) {
  Challenge challenge;
  challenge.published_to = publishedTo;
  return challenge;
}

TEST(ChallengeRecordTest, TheEndDateDecidesExpiryAndTimeLeft) {
  const QString inTwoDays = kNow.addDays(2).toUTC().toString(Qt::ISODate);
  const QString anHourAgo = kNow.addSecs(-3600).toUTC().toString(Qt::ISODate);
  // Missing or unparseable dates, month 13 included, mean the challenge never ends, and time left
  // is then 0. An end exactly at kNow also gives 0 and is not yet expired, so a caller needs
  // EndsNever() to tell the two apart. Past ends give negative seconds, not a clamped zero: an
  // hour ago is -3600. The last row shows that RFC 2822 text is accepted beside ISO.
  const struct {
    QString publishedTo;
    bool endsNever;
    bool expired;
    qint64 secondsLeft;
  } cases[] = {
      {QString(), true, false, 0},
      {QStringLiteral("soon"), true, false, 0},
      {QStringLiteral("2026-13-45T99:00:00Z"), true, false, 0},
      {inTwoDays, false, false, 2 * 86400},
      {anHourAgo, false, true, -3600},
      {kNow.toUTC().toString(Qt::ISODate), false, false, 0},
      {kNow.addSecs(90).toUTC().toString(Qt::RFC2822Date), false, false, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.publishedTo.toStdString());
    const Challenge challenge = EndingAt(c.publishedTo);
    EXPECT_EQ(challenge.EndsNever(), c.endsNever);
    EXPECT_EQ(challenge.IsExpired(kNow), c.expired);
    EXPECT_EQ(challenge.GetTimeLeft(kNow).count(), c.secondsLeft);
    if (c.endsNever) EXPECT_EQ(challenge.GetEndDate(), Challenge::NeverEnds());
    else EXPECT_EQ(challenge.GetEndDate(), kNow.addSecs(c.secondsLeft));
  }
}

TEST(ChallengeRecordTest, APreviewFallsBackToThePlainAddress) {
  const struct {
    const char* json;
    QString hd, sd;
  } cases[] = {
      {R"({"preview_hd":"H","preview_sd":"S","preview":"P"})", "H", "S"},
      {R"({"preview_hd":null,"preview_sd":"","preview":"P"})", "P", "P"},
      {R"({"preview":"P"})", "P", "P"},
      {R"({})", "", ""},
  };
  // Both types read the same JSON and must pick the same address. Null, empty and absent sizes all
  // fall back to "preview", and an empty object ends in an empty string.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto challenge = engine::JsonReader::Read<Challenge>(QByteArray(c.json));
    const auto picture = engine::JsonReader::Read<ChallengePicture>(QByteArray(c.json));
    ASSERT_TRUE(challenge && picture);
    EXPECT_EQ(challenge->GetCorrectImageUrlForPreview(true), c.hd);
    EXPECT_EQ(challenge->GetCorrectImageUrlForPreview(false), c.sd);
    EXPECT_EQ(picture->GetCorrectImageUrlForPreview(true), c.hd);
    EXPECT_EQ(picture->GetCorrectImageUrlForPreview(false), c.sd);
  }
}

TEST(ChallengeRecordTest, PageSetsAppendInOrderAndTakeTheLastLinks) {
  auto first = engine::JsonReader::Read<AllChallenges>(QByteArray(
      R"({"challenge":{"count":3,"next":"/p2","previous":null,"results":[{"id":1,"name":"a"},{"id":2,"name":"b"}]}})"));
  auto second = engine::JsonReader::Read<AllChallenges>(
      QByteArray(R"({"challenge":{"count":3,"next":null,"previous":"/p1","results":[{"id":3,"name":"c"}]}})"));
  ASSERT_TRUE(first && second);
  AllChallenges held;
  held.AppendToChallenges(*first);
  held.AppendToChallenges(*second);
  // The pages bring 2 + 1 rows, so "c" lands at index 2. The count stays 3, taken from the page
  // and not summed to 6, and the null "next" of the second page replaces "/p2" with an empty
  // string.
  ASSERT_EQ(held.challenge.results.size(), 3u);
  EXPECT_EQ(held.challenge.results[2].name, "c");
  EXPECT_EQ(held.challenge.count, 3);
  EXPECT_EQ(held.challenge.next, "");
  EXPECT_EQ(held.challenge.previous, "/p1");
  held.EmptyStructure();
  EXPECT_TRUE(held.challenge.results.empty());
  EXPECT_EQ(held.challenge.count, 0);

  ChallengePictures pictures;
  // An absent page must leave the held results as they are.
  pictures.AppendToCurrentResults(std::nullopt);
  EXPECT_TRUE(pictures.results.empty());
  pictures.AppendToCurrentResults(engine::JsonReader::Read<ChallengePictures>(QByteArray(
      R"({"count":7,"next":"/n","results":[{"id":5,"votes_count":2,"votes_average":3.5,"scratch_id":"9","user":{"username":"ann"}}]})")));
  ASSERT_EQ(pictures.results.size(), 1u);
  // The count is what the page reports, 7, although only one row was delivered.
  EXPECT_EQ(pictures.count, 7);
  EXPECT_EQ(pictures.next, "/n");
  EXPECT_EQ(pictures.results[0].scratch_id, "9");
  EXPECT_FLOAT_EQ(pictures.results[0].votes_average, 3.5f);
  EXPECT_EQ(pictures.results[0].user.username, "ann");
}

}  // namespace
