/*
 * Checks three helpers with tables of inputs: the choice of message from a backend error body, the
 * image size for a screen height, and the short label for an age. Screen height and current time
 * can be passed in, which keeps the results independent of the machine.
 */
#include <gtest/gtest.h>

#include "app/core/BackendRecords.h"
#include "app/core/VornUtils.h"
#include "engine/json/JsonReader.h"

using namespace app;

TEST(VornHttpErrorTest, GetErrorPicksTheFirstFieldInItsOrder) {
  // Neighbouring rows settle which of two fields wins. A null field or an empty list is passed
  // over, a list gives its first entry, and a field outside the known set, such as "email", leads
  // to "Unknown Error".
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {R"({"detail":"Not found."})", "Not found."},
      {R"({"detail":"d","error":"e"})", "e"},
      {R"({"invalid":"i","parse_error":"p","detail":"d"})", "i"},
      {R"({"parse_error":"p","non_field_errors":["n"]})", "p"},
      {R"({"non_field_errors":["first","second"],"authentication_failed":"a"})", "first"},
      {R"({"non_field_errors":[],"detail":"d"})", "d"},
      {R"({"authentication_failed":"a","permission_denied":"p"})", "a"},
      {R"({"permission_denied":"p","not_found":"n"})", "p"},
      {R"({"not_found":"n","method_not_allowed":"m"})", "n"},
      {R"({"method_not_allowed":"m","not_acceptable":"a"})", "m"},
      {R"({"not_acceptable":"a","detail":"d"})", "a"},
      {R"({"error":null,"detail":"d"})", "d"},
      {R"({"email":["Enter a valid email address."]})", "Unknown Error"},
      {R"({})", "Unknown Error"},
  };
  for (const auto& c : cases) {
    auto record = engine::JsonReader::Read<VornHttpError>(QByteArray(c.body));
    ASSERT_TRUE(record) << c.body;
    EXPECT_EQ(record->GetError(), QString::fromUtf8(c.message)) << c.body;
  }
  EXPECT_FALSE(engine::JsonReader::Read<VornHttpError>(QByteArray("<html>502</html>")));
}

TEST(VornUtilsTest, SizesFollowTheScreenHeight) {
  // The limits belong to the smaller size: 1024 is still small and 1025 medium, 2048 still medium
  // and 2049 big.
  const struct {
    int height;
    int size;
    const char* word;
  } cases[] = {
      {800, 256, "small"},   {1024, 256, "small"},   {1025, 512, "medium"},
      {2048, 512, "medium"}, {2049, 1024, "big"},    {4000, 1024, "big"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VornUtils::GetImageSizeAccordingToScreenSize(c.height), c.size) << c.height;
    EXPECT_EQ(VornUtils::GetImageStringAccordingToScreenSize(c.height), QLatin1String(c.word)) << c.height;
  }
  VornUtils::SetScreenHeight(2049);
  EXPECT_EQ(VornUtils::GetImageSizeAccordingToScreenSize(), 1024);
  // The height is shared by the whole process, so it is put back for the tests that follow.
  VornUtils::SetScreenHeight(0);
}

TEST(VornUtilsTest, AgesNameTheLargestPart) {
  const QDateTime now(QDate(2026, 3, 10), QTime(12, 0, 0));
  // Smaller parts are cut off, not rounded: 2 hours 59 minutes gives "2h" and 90 seconds "1m".
  const struct {
    qint64 secondsAgo;
    const char* label;
  } cases[] = {
      {90, "1m"},
      {25 * 3600, "1d"},
      {3 * 86400 + 4 * 3600, "3d"},
      {5 * 60, "5m"},
      {2 * 3600 + 59 * 60, "2h"},
      {7, "7s"},
      {0, "Just Now"},
      {-3600, "Just Now"},  // a moment in the future
  };
  for (const auto& c : cases)
    EXPECT_EQ(VornUtils::GetRemainingTimeString(now.addSecs(-c.secondsAgo), now), QLatin1String(c.label))
        << c.secondsAgo;
  // An invalid date is treated like the present moment.
  EXPECT_EQ(VornUtils::GetRemainingTimeString(QDateTime(), now), QStringLiteral("Just Now"));
}
