/*
 * Checks two static parsers of the house adverts on literal input, with no manager, scene or
 * server behind them. One sorts a link into a kind, a destination and an id; the other turns the
 * body of the adverts answer into named groups of images, or into no result.
 */
#include <gtest/gtest.h>

#include "app/ads/AdLink.h"
#include "app/ads/VornInternalAdsManager.h"

using namespace app;

namespace {

TEST(AdLinkTest, InnerLinksNameAPlaceAndTheIdItNeeds) {
  struct Case {
    const char* url;
    AdLink::Kind kind;
    const char* destination;
    int id;
  };
  using K = AdLink::Kind;
  // An id of -1 means none, so 0 counts as a real id and challenges_0 leads inside. Place names
  // are case-sensitive, and 99999999999 leads nowhere because it does not fit a 32-bit int.
  const Case cases[] = {
      {"https://example.org/tips", K::Outside, "", -1},
      // Only a link that starts with the scheme leads inside; one that carries it further on is a page.
      {"https://example.org/?next=inner://library", K::Outside, "", -1},
      {"inner://library", K::Inner, "library", -1},
      {"inner://gallery", K::Inner, "gallery", -1},
      {"inner://myWork", K::Inner, "myWork", -1},
      {"inner://category_12", K::Inner, "category", 12},
      {"inner://challenges_5", K::Inner, "challenges", 5},
      {"inner://challenges_0", K::Inner, "challenges", 0},
      {"inner://category", K::Nowhere, "", -1},
      {"inner://category_", K::Nowhere, "", -1},
      {"inner://category_twelve", K::Nowhere, "", -1},
      {"inner://category_-3", K::Nowhere, "", -1},
      {"inner://category_1_2", K::Nowhere, "", -1},
      {"inner://challenges_99999999999", K::Nowhere, "", -1},
      {"inner://mywork", K::Nowhere, "", -1},
      {"inner://shop", K::Nowhere, "", -1},
      {"inner://", K::Nowhere, "", -1},
  };
  for (const Case& c : cases) {
    const AdLink link = AdLink::Parse(QString::fromLatin1(c.url));
    EXPECT_EQ(link.kind, c.kind) << c.url;
    EXPECT_EQ(link.destination, QString::fromLatin1(c.destination)) << c.url;
    EXPECT_EQ(link.id, c.id) << c.url;
  }
}

TEST(HouseAdsAnswerTest, IsABareArrayOfGroups) {
  const auto read = VornInternalAdsManager::ReadAds(
      R"([{"id":1,"name":"Top_Android","images":[{"id":4,"file":"f.png","url":"https://x.org"}]},{"id":2,"name":"Other"}])");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->ads.size(), 2u);
  EXPECT_EQ(read->ads[0].images[0].url, "https://x.org");
  EXPECT_TRUE(read->ads[1].images.empty());
  // An object around the list, an empty body and a cut-off array must give no result, not an
  // answer with zero groups.
  for (const char* notAList : {R"({"ads":[]})", "", "[1,"})
    EXPECT_FALSE(VornInternalAdsManager::ReadAds(notAList)) << notAList;
}

}  // namespace
