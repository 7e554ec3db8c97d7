/*
 * Checks how version texts are parsed and ordered, with one table of comparable pairs and one list
 * of texts that must be refused.
 */
#include <gtest/gtest.h>

#include "app/core/VersionNumber.h"

using namespace app;

namespace {

// The first two parts form one decimal, so 1.10 equals 1.1 and is older than 1.9. Later parts
// compare as whole numbers, so 1.5.2 is older than 1.5.10, and missing parts count as zero.
TEST(VersionNumberTest, ComparesAsDecimalsThenByTheFurtherParts) {
  // -1: the first is older, 0: the same, 1: newer.
  const struct {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"1.5", "1.5", 0},      {"1.4", "1.5", -1},     {"1.10", "1.9", -1},  {"1.10", "1.1", 0},
      {"2.05", "2.5", -1},    {"10.0", "9.9", 1},     {"2", "1.99", 1},     {"2", "2.0", 0},
      {"0.1.0", "2.3", -1},   {"0.1.0", "0.1", 0},    {"0.1.1", "0.1", 1},  {"1.5.0.0", "1.5", 0},
      {"1.5.2", "1.5.10", -1}, {"9.9", "0.1.0", 1},   {" 2.3 ", "2.3", 0},  {"007.1", "7.1", 0},
  };
  for (const auto& c : cases) {
    const auto a = VersionNumber::Parse(QString::fromLatin1(c.a));
    const auto b = VersionNumber::Parse(QString::fromLatin1(c.b));
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    const int order = *a < *b ? -1 : (*a == *b ? 0 : 1);
    EXPECT_EQ(order, c.order) << c.a << " against " << c.b;
    // Swapping the sides must flip the sign, which catches a one-sided comparison.
    EXPECT_EQ(*b < *a ? -1 : (*a == *b ? 0 : 1), -c.order) << c.b << " against " << c.a;
  }
}

TEST(VersionNumberTest, TextThatIsNotAVersionDoesNotRead) {
  for (const char* text : {"", " ", "banana", "v1.2", "1..2", "1.", ".5", "-1.0", "1.2-beta", "1,5", "+2", "1.2 3",
                           "12345678901.0"})
    EXPECT_FALSE(VersionNumber::Parse(QString::fromLatin1(text))) << '"' << text << '"';
}

}  // namespace
