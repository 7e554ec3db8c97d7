/*
 * Pins down the wording a challenge shows about its end time, the contrast of the two colours used
 * in it, and the step from a slider position to a vote amount. The time cases share the fixed
 * clock kNow and build their challenges relative to it, so results don't depend on when the tests
 * run. The functions under test are called directly, with no window or fixture.
 */
#include <gtest/gtest.h>

#include "app/challenges/screens/ChallengeTimeText.h"
#include "app/challenges/screens/VornVoteScreenUI.h"
#include "engine/ui/Theme.h"
#include "tests/support/Contrast.h"

using namespace app;

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0));

// Gives a challenge whose end is UTC ISO text in whole seconds, while kNow is local time; the text
// under test has to bring both to the same zone.
Challenge EndingAt(const QDateTime& end) {
  Challenge challenge;
  challenge.published_to = end.toUTC().toString(Qt::ISODate);
  return challenge;
}

TEST(ChallengeTimeTextTest, RowsAndPagesSayHowLongIsLeftOrSinceWhenItEnded) {
  const qint64 day = 86400, hour = 3600, minute = 60;
  const struct {
    Challenge challenge;
    QString row, page;
  } cases[] = {
      {EndingAt(kNow.addSecs(-(2 * day + 3 * hour + 4 * minute))), "<color=red>Expired:\n</color>2 Days\n3h:4m Ago",
       "Ended 2 Days , 3hours Ago"},
      {EndingAt(kNow.addSecs(1 * day + 2 * hour + 5 * minute)), "<color=blue>Time Left:\n</color>1Days\n2h:5m",
       "1 Days , 2hours Left"},
      {EndingAt(kNow.addSecs(40)), "<color=blue>Time Left:\n</color>0Days\n0h:0m", "0 Days , 0hours Left"},
      {EndingAt(kNow.addSecs(-40)), "<color=blue>Time Left:\n</color>0Days\n0h:0m", "0 Days , 0hours Left"},
      {EndingAt(kNow.addSecs(-3 * hour)), "<color=red>Expired:\n</color>0 Days\n3h:0m Ago", "Ended 0 Days , 3hours Ago"},
      {Challenge{}, "<color=blue>Time Left:\n</color> Unlimited", "No time limit"},
      {EndingAt(QDateTime(QDate(9000, 1, 1), QTime(0, 0))), "<color=blue>Time Left:\n</color> Unlimited", "No time limit"},
  };
  const QString left = QStringLiteral("<color=%1>").arg(ChallengeTimeText::TimeLeftColour().name());
  const QString expired = QStringLiteral("<color=%1>").arg(ChallengeTimeText::ExpiredColour().name());
  // Copied by value because the row's red and blue placeholders are swapped for the real colour
  // names before comparing.
  for (auto c : cases) {
    SCOPED_TRACE(c.challenge.published_to.toStdString());
    c.row.replace(QStringLiteral("<color=blue>"), left).replace(QStringLiteral("<color=red>"), expired);
    EXPECT_EQ(ChallengeTimeText::RowText(c.challenge, kNow), c.row);
    EXPECT_EQ(ChallengeTimeText::PageText(c.challenge, kNow), c.page);
  }
}

TEST(ChallengeTimeTextTest, TheColouredWordsReadOnACard) {
  const QColor card = engine::ui::Theme().Surface();
  EXPECT_GE(app::testing::Contrast(ChallengeTimeText::TimeLeftColour(), card), 4.5);
  EXPECT_GE(app::testing::Contrast(ChallengeTimeText::ExpiredColour(), card), 4.5);
}

TEST(VoteAmountTest, TheSliderGivesZeroToFive) {
  // Amounts round up in fifths: 0.5 is 2.5 steps and gives 3. The value 0.6000000000000001 must
  // still give 3, though a plain ceiling of five times it would be 4.
  const struct {
    double slider;
    int amount;
  } cases[] = {{0.0, 0}, {0.01, 1}, {0.2, 1}, {0.4, 2}, {0.5, 3}, {0.6000000000000001, 3}, {0.8, 4}, {0.81, 5}, {1.0, 5}};
  for (const auto& c : cases) EXPECT_EQ(VornVoteScreenUI::Amount(c.slider), c.amount) << c.slider;
}

}  // namespace
