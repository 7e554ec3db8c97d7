/*
 * Checks the gallery manager from the addresses it builds, through the records it gathers, to the
 * requests it sends. The first two tests are plain value checks; the service tests go through the
 * CommunityTest fixture, and the last group swaps in a scripted server for faulty answers. A first
 * page starts the list afresh, while a next page follows the address stored with the page before
 * and adds to the list, so the order of FetchPage calls within a test matters. Results are read
 * back through Gallery(), and a callback's true or false tells whether the page arrived.
 */
#include <QSet>
#include <QUrlQuery>

#include "CommunityFixture.h"
#include "app/core/AppSettings.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUtils.h"
#include "engine/gfx/Texture.h"
#include "tests/engine/net/ScriptedHttpServer.h"

using namespace app;
using app::testing::CommunityTest;
using Page = VornGalleryManager::Page;
using engine::nettest::ScriptedHttpServer;

namespace {

// Shared by the address filters and the preview fields, where a missing value and an empty string
// give different results.
const std::optional<QString> None = std::nullopt;

GalleryImage Image(qint32 id) {
  GalleryImage image;
  image.id = id;
  return image;
}

// The results are optional so that a test can tell an answer with no list at all from one with an
// empty list. The fixed previous address is a marker that shows later whether emptying the gallery
// touched it.
GalleryImages PageOf(std::optional<QList<GalleryImage>> results, qint32 count, const QString& next) {
  GalleryImages page;
  page.results = std::move(results);
  page.count = count;
  page.next = next;
  page.previous = QStringLiteral("prev");
  return page;
}

}  // namespace

TEST(GalleryAddressTest, OrderingTermsAndOptionalFilters) {
  struct Case {
    Ordering order;
    std::optional<QString> user, scratch, top;
    const char* query;
  };
  // Rating and trending sort by the same term; position and the value 42 send none at all. The
  // whole string is compared, so the order of terms counts too: user_id and scratch_id stand
  // before page_size, top_id after it.
  const Case cases[] = {
      {Ordering::like, None, None, None, "ordering=-like&page_size=72"},
      {Ordering::recent, None, None, None, "ordering=-created_at&page_size=72"},
      {Ordering::votesCount, None, None, None, "ordering=-votes_count&page_size=72"},
      {Ordering::rating, None, None, None, "ordering=-votes_average&page_size=72"},
      {Ordering::trending, None, QStringLiteral("5"), None, "ordering=-votes_average&scratch_id=5&page_size=72"},
      // No ordering term: the question mark runs straight into the next key.
      {Ordering::none, QStringLiteral("7"), None, QStringLiteral("30"), "&user_id=7&page_size=72&top_id=30"},
      {Ordering::position, None, None, None, "&page_size=72"},
      // An empty id still sends its key.
      {Ordering::recent, QString(""), None, None, "ordering=-created_at&user_id=&page_size=72"},
      {Ordering(42), None, None, None, "&page_size=72"},
  };
  // Resolved through the current settings, so the expectation holds whichever base address is in
  // force.
  const QString base = AppSettings::Current().Resolve(QStringLiteral("/api/galleries/images/"));
  for (const Case& c : cases) {
    // The size word becomes part of the path and the page size part of the query: like without
    // filters ends in medium/?ordering=-like&page_size=72.
    EXPECT_EQ(VornGalleryManager::FirstPageAddress(QStringLiteral("medium"), c.order, 72, c.user, c.scratch, c.top),
              base + QStringLiteral("medium/?") + QLatin1String(c.query))
        << c.query;
  }
}

TEST(GalleryRecordsTest, PreviewChoiceAndAppending) {
  struct Case {
    std::optional<QString> hd, sd, fallback;
    bool needHD;
    const char* expected;
  };
  // The flag alone picks the HD or the SD preview, and if that one is missing the plain preview
  // steps in, not the other size: with needHD set and no HD, the answer is "p" although "sd" is
  // there. An empty string counts as present, so the fifth row gives "" and not "p".
  const Case cases[] = {
      {QStringLiteral("hd"), QStringLiteral("sd"), QStringLiteral("p"), true, "hd"},
      {QStringLiteral("hd"), QStringLiteral("sd"), QStringLiteral("p"), false, "sd"},
      {None, QStringLiteral("sd"), QStringLiteral("p"), true, "p"},
      {QStringLiteral("hd"), None, QStringLiteral("p"), false, "p"},
      {QString(""), QStringLiteral("sd"), QStringLiteral("p"), true, ""},
      {None, None, None, true, ""},
  };
  for (const Case& c : cases) {
    GalleryImage image;
    image.preview_hd = c.hd;
    image.preview_sd = c.sd;
    image.preview = c.fallback;
    EXPECT_EQ(image.GetCorrectImageUrlForPreview(c.needHD), QLatin1String(c.expected)) << c.expected;
  }

  MasterGallery gallery;
  gallery.galleryImages.AppendToStructure(PageOf(QList{Image(1), Image(2)}, 9, QStringLiteral("page2")));
  // An answer without results leaves everything, its page addresses too.
  gallery.galleryImages.AppendToStructure(PageOf(std::nullopt, 0, QString()));
  // Size() counts the records held, here 2, while count carries the backend's figure of 9; the two
  // are independent.
  EXPECT_EQ(gallery.galleryImages.Size(), 2);
  EXPECT_EQ(gallery.galleryImages.next, QStringLiteral("page2"));
  // Duplicates are kept; the last page's addresses replace the earlier ones.
  gallery.galleryImages.AppendToStructure(PageOf(QList{Image(2), Image(3)}, 9, QString()));
  ASSERT_EQ(gallery.galleryImages.Size(), 4);
  // Index 2 is the first record of the second page, so new records go behind those already held.
  EXPECT_EQ(gallery.galleryImages.results->at(2).id, 2);
  EXPECT_TRUE(gallery.galleryImages.next.isEmpty());
  // Emptying drops only the records. The count and the page addresses stay, so neither can be used
  // to tell whether the gallery holds anything.
  gallery.EmptyStructure();
  EXPECT_EQ(gallery.galleryImages.Size(), 0);
  EXPECT_EQ(gallery.galleryImages.count, 9);
  EXPECT_EQ(gallery.galleryImages.previous, QStringLiteral("prev"));
}

using GalleryServiceTest = CommunityTest;

TEST_F(GalleryServiceTest, PagesFollowNextToTheEndInTheOrderAsked) {
  // Asking for three at a time makes the list span several pages; the check that total exceeds 3
  // guards that premise.
  ASSERT_EQ(FetchPage(Ordering::like, Page::First, 3), true);
  const int total = Gallery()->currentMasterGallery.galleryImages.count;
  ASSERT_GT(total, 3);
  EXPECT_EQ(Gallery()->Count(), 3);
  EXPECT_TRUE(Gallery()->currentMasterGallery.galleryImages.next.contains(QStringLiteral("page=2")));
  // The loop asks for another order and a page size of 99, yet both must be ignored because the
  // stored next address already fixes them. The page count is the total divided by 3 and rounded
  // up: 7 artworks would give (7 + 2) / 3 = 3 pages.
  int pages = 1;
  while (FetchPage(Ordering::recent, Page::Next, 99) == true) ++pages;
  EXPECT_EQ(pages, (total + 2) / 3);
  ASSERT_EQ(Gallery()->Count(), total);
  // Equal like counts may stand next to each other, hence "greater or equal".
  for (int i = 1; i < total; ++i) EXPECT_GE(Gallery()->GetImageForIndex(i - 1)->like, Gallery()->GetImageForIndex(i)->like);
  // As many different ids as records means that no artwork came twice across page borders.
  QSet<qint32> ids;
  for (int i = 0; i < total; ++i) ids.insert(Gallery()->GetImageForIndex(i)->id);
  EXPECT_EQ(ids.size(), total);
  // The index one past the end and a negative one both give null, so callers can probe without
  // checking the range first.
  EXPECT_EQ(Gallery()->GetImageForIndex(total), nullptr);
  EXPECT_EQ(Gallery()->GetImageForIndex(-1), nullptr);
  const GalleryImage& first = *Gallery()->GetImageForIndex(0);
  EXPECT_FALSE(first.user.username.isEmpty());
  EXPECT_FALSE(first.scratch.name.isEmpty());
  EXPECT_TRUE(first.GetCorrectImageUrlForPreview(false).startsWith(QStringLiteral("http")));

  // Past the last page nothing is asked.
  const int sent = Requests(QStringLiteral("/api/galleries/"));
  EXPECT_EQ(FetchPage(Ordering::like, Page::Next, 3), false);
  // A few more steps give a request sent by mistake the time to show up in the count.
  Step(3);
  EXPECT_EQ(Requests(QStringLiteral("/api/galleries/")), sent);
}

TEST_F(GalleryServiceTest, AUsersWallPutsTheTappedArtworkFirst) {
  ASSERT_EQ(FetchPage(Ordering::recent, Page::First, 72), true);
  // A user with more than one artwork, and the one of them listed last.
  QHash<int, QList<qint32>> byUser;
  for (int i = 0; i < Gallery()->Count(); ++i) {
    const GalleryImage* image = Gallery()->GetImageForIndex(i);
    byUser[image->user.id].append(image->id);
  }
  // Zero stands for "nobody found", so the test stops if no user has two artworks. With several
  // candidates the hash order decides which one is taken, and the checks below hold for whichever
  // it is.
  int userId = 0;
  for (auto it = byUser.cbegin(); it != byUser.cend(); ++it)
    if (it.value().size() > 1) userId = it.key();
  ASSERT_NE(userId, 0);
  // With a single artwork the tapped one would come first anyway; taking the last of several makes
  // its place on the wall depend on the top id.
  const qint32 last = byUser[userId].last();

  ASSERT_EQ(FetchPage(Ordering::none, Page::First, 100, QString::number(userId), QString::number(last)), true);
  // The counts agree only if the first 72 records held all of this user's artworks and the wall
  // fits into one page of 100.
  ASSERT_EQ(Gallery()->Count(), byUser[userId].size());
  EXPECT_EQ(Gallery()->GetImageForIndex(0)->id, last);
  for (int i = 0; i < Gallery()->Count(); ++i) EXPECT_EQ(Gallery()->GetImageForIndex(i)->user.id, userId);
}

TEST_F(GalleryServiceTest, AFirstPageSupersedesTheRequestBeforeIt) {
  ASSERT_EQ(FetchPage(Ordering::recent, Page::First, 72), true);
  const int userId = Gallery()->GetImageForIndex(0)->user.id;
  std::optional<bool> popular, wall;
  // No frame is stepped between the two calls, so the first request is still open when the second
  // begins.
  Gallery()->GetImagesForGallery(Ordering::like, Page::First, 72, None, None, None, [&](bool ok) { popular = ok; });
  Gallery()->GetImagesForGallery(Ordering::none, Page::First, 100, QString::number(userId), None, None,
                                 [&](bool ok) { wall = ok; });
  // Both callbacks have to fire: the superseded caller is told false and is not left waiting. They
  // also write to locals by reference, so the test must not end before them.
  ASSERT_TRUE(StepUntil([&] { return popular && wall; }));
  EXPECT_FALSE(*popular);
  EXPECT_TRUE(*wall);
  ASSERT_GT(Gallery()->Count(), 0);
  for (int i = 0; i < Gallery()->Count(); ++i) EXPECT_EQ(Gallery()->GetImageForIndex(i)->user.id, userId);
  // Being superseded is no error for the person to read about, so no popup appears.
  EXPECT_FALSE(PopupShown());
}

TEST_F(GalleryServiceTest, PublishingNeedsASignedInUserAndAPictureTheBackendKnows) {
  engine::Texture artwork(48, 48, engine::Color32{200, 80, 140, 255});
  std::optional<bool> published;
  Gallery()->SubmitImageToGallery([&](bool ok) { published = ok; }, artwork);
  // Checked before any step: without a signed-in user the refusal comes back within the call
  // itself.
  EXPECT_EQ(published, false);
  Step(3);
  EXPECT_EQ(Requests(QStringLiteral("/image/save/")), 0);

  ASSERT_EQ(FetchPage(Ordering::recent, Page::First, 72), true);
  // Copied, because later first pages replace the list this record is read from.
  const Scratch scratch = Gallery()->GetImageForIndex(0)->scratch;
  const QString me = SignInNewUser(QStringLiteral("publisher_pia"));
  // A popup left over from signing in would spoil the check after publishing.
  DismissPopup();
  // The picture an artwork belongs to is not passed to SubmitImageToGallery; it is taken from this
  // selection.
  VornGameManager::Instance()->currentlySelectedNormalPicture.id = scratch.id;
  // Without the reset the wait below would end at once on the earlier answer.
  published.reset();
  Gallery()->SubmitImageToGallery([&](bool ok) { published = ok; }, artwork);
  ASSERT_TRUE(StepUntil([&] { return published.has_value(); }));
  EXPECT_TRUE(*published);
  EXPECT_FALSE(PopupShown());

  ASSERT_EQ(FetchPage(Ordering::recent, Page::First, 18, me), true);
  // The user is new, so the one artwork on their wall must be the one just published.
  ASSERT_EQ(Gallery()->Count(), 1);
  EXPECT_EQ(Gallery()->GetImageForIndex(0)->scratch.id, scratch.id);
  EXPECT_EQ(Gallery()->GetImageForIndex(0)->user.username, QStringLiteral("publisher_pia"));

  // A picture the backend does not know is refused: false, then the error dialogue.
  VornGameManager::Instance()->currentlySelectedNormalPicture.id = 987654;
  published.reset();
  Gallery()->SubmitImageToGallery([&](bool ok) { published = ok; }, artwork);
  ASSERT_TRUE(StepUntil([&] { return published.has_value(); }));
  EXPECT_FALSE(*published);
  EXPECT_TRUE(PopupShown());
}

// Answers the backend should never give, from a scripted server in its place.
class GalleryFaultTest : public CommunityTest {
 protected:
  // The base set-up runs first and the redirect second. Only the base address changes, as the
  // other settings are copied from the current ones.
  void SetUp() override {
    CommunityTest::SetUp();
    AppSettings settings = AppSettings::Current();
    settings.baseUrl = http.Url(QStringLiteral("/")).toString();
    AppSettings::Set(settings);
  }
  static ScriptedHttpServer::Reply Json(int status, const QByteArray& body) {
    ScriptedHttpServer::Reply reply;
    reply.status = status;
    reply.reason = status == 200 ? "OK" : "Error";
    reply.headers = {{"Content-Type", "application/json"}};
    reply.body = body;
    return reply;
  }
  // The size word follows the screen height, so a fixed path could miss the address the manager
  // really asks for.
  QByteArray ListPath() const {
    return "/api/galleries/images/" + VornUtils::GetImageStringAccordingToScreenSize().toUtf8() + "/";
  }
  ScriptedHttpServer http;
};

TEST_F(GalleryFaultTest, AFailedListShowsTheErrorAndKeepsTheListEmpty) {
  http.Script(ListPath(), Json(500, R"({"error":"The gallery is resting"})"));
  EXPECT_EQ(FetchPage(Ordering::like, Page::First, 72), false);
  EXPECT_TRUE(PopupShown());
  // The words from the backend's "error" field reach the person unchanged.
  EXPECT_EQ(PopupText(), QStringLiteral("The gallery is resting"));
  EXPECT_EQ(Gallery()->Count(), 0);
  // Dismissed so that the next popup check speaks for the second failure alone.
  DismissPopup();

  // A page that is not JSON at all still ends in false.
  http.Script(ListPath(), Json(200, "<html>maintenance</html>"));
  // The status is 200 here, so the failure has to come from reading the body.
  EXPECT_EQ(FetchPage(Ordering::like, Page::First, 72), false);
  EXPECT_TRUE(PopupShown());
}

TEST_F(GalleryFaultTest, ANextLinkThatLoopsEndsThePaging) {
  // This must equal the address the first fetch asks for, down to the page size of 2, or the
  // second page's link would not close the loop.
  const QString first = VornGalleryManager::FirstPageAddress(VornUtils::GetImageStringAccordingToScreenSize(),
                                                             Ordering::like, 2, None, None, None);
  const QString second = http.Url(QStringLiteral("/more/")).toString();
  http.Script(ListPath(), Json(200, QStringLiteral(R"({"count":4,"next":"%1","results":[{"id":1},{"id":2}]})")
                                         .arg(second)
                                         .toUtf8()));
  http.Script("/more/", Json(200, QStringLiteral(R"({"count":4,"next":"%1","results":[{"id":3},{"id":4}]})")
                                      .arg(first)
                                      .toUtf8()));
  ASSERT_EQ(FetchPage(Ordering::like, Page::First, 2), true);
  EXPECT_EQ(FetchPage(Ordering::like, Page::Next, 2), true);
  // The stored next address is now the first page's, which was already asked for. The fetch ends
  // in false without a third request, and the four records stay.
  EXPECT_EQ(FetchPage(Ordering::like, Page::Next, 2), false);
  EXPECT_EQ(Gallery()->Count(), 4);
  EXPECT_EQ(http.Requests().size(), 2);
  EXPECT_FALSE(PopupShown());

  // A page without results appends nothing and keeps the page addresses.
  http.Script(ListPath(), Json(200, R"({"count":0,"next":null})"));
  EXPECT_EQ(FetchPage(Ordering::like, Page::First, 2), true);
  // The first page still clears the four earlier records, although the answer brings none; the
  // next address left by "/more/" survives.
  EXPECT_EQ(Gallery()->Count(), 0);
  EXPECT_EQ(Gallery()->currentMasterGallery.galleryImages.next, first);
}
