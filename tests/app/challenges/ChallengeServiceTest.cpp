/*
 * Checks the challenge manager below the screens: what it asks the backend for, how it merges
 * pages and what its callers hear. The first group of tests runs against the seeded server, the
 * second against a scripted one that returns chosen bodies, errors and delays. Most calls go
 * through Run, which steps the loop until the callback has fired; the manager's lists are read
 * after that. Calls made without Run are those where the moment of the answer matters, such as a
 * request that gives up another. A new list request replaces the pictures or challenges held, so a
 * test copies what it needs later.
 */
#include "ChallengeServiceFixture.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "app/core/AppSettings.h"
#include "app/core/VornUIUtilites.h"
#include "engine/gfx/Texture.h"
#include "engine/net/NetworkAccess.h"
#include "tests/engine/net/ScriptedHttpServer.h"

using namespace app;
using namespace app::testing;
using Page = VornChallengesManager::Page;
using engine::nettest::ScriptedHttpServer;

namespace {

QStringList Names(const VornChallengesManager& manager) {
  QStringList names;
  for (const Challenge& challenge : manager.GetChallenges().challenge.results) names << challenge.name;
  return names;
}

// Every HTTP exchange the app's network access finishes, by address.
struct SentRequests {
  // Listens to the network manager shared by the whole app. An address is noted when its reply
  // finishes, so the list is in order of completion, which equals the order of sending when calls
  // are made one at a time.
  SentRequests() {
    connection = QObject::connect(&engine::NetworkAccess::Manager(), &QNetworkAccessManager::finished,
                                  [this](QNetworkReply* reply) { addresses << reply->url().toString(); });
  }
  // The shared manager outlives this object and the handler writes into its member, so the
  // connection must not stay.
  ~SentRequests() { QObject::disconnect(connection); }
  QStringList addresses;
  QMetaObject::Connection connection;
};

// Fetches the lists by type with a page of 10, enough to hold any of them whole. Names are sorted
// before the comparison because the order isn't what is being tested.
TEST_F(ChallengeServiceTest, TheSeededListsHoldTheirChallenges) {
  const struct {
    ChallengeType type;
    QStringList names;
  } cases[] = {
      {ChallengeType::active, {"Endless Patterns", "Spring Mandalas"}},
      {ChallengeType::expired, {"Night Garden"}},
      {ChallengeType::all, {"Endless Patterns", "Night Garden", "Ocean Friends", "Spring Mandalas"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    ASSERT_TRUE(Run([&](auto done) { Challenges().DownloadPagedChallengeInfo(c.type, Ordering::position, Page::first, 10, done); }));
    QStringList names = Names(Challenges());
    names.sort();
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(Challenges().GetChallenges().challenge.count, c.names.size());
    // Valid indexes end at size minus one. For the active list of two, index 2 is the first that
    // yields nothing.
    EXPECT_FALSE(Challenges().GetChallengeForIndex(int(c.names.size())));
  }
  // The last case asked for all types, so the list still holds the four challenges, with and
  // without an end, and each can be checked for both properties.
  const auto& held = Challenges().GetChallenges().challenge.results;
  for (const Challenge& challenge : held) {
    SCOPED_TRACE(challenge.name.toStdString());
    EXPECT_EQ(challenge.EndsNever(), challenge.name == "Endless Patterns");
    EXPECT_EQ(challenge.IsExpired(), challenge.name == "Night Garden");
    EXPECT_FALSE(challenge.GetCorrectImageUrlForPreview(true).isEmpty());
  }
  EXPECT_FALSE(PopupShown());
}

// A page size of 1 splits the two running challenges over two requests, so the second has to come
// from the link in the first answer.
TEST_F(ChallengeServiceTest, FurtherPagesFollowTheNextLinkUntilThereIsNone) {
  SentRequests sent;
  ASSERT_TRUE(Run([&](auto done) { Challenges().DownloadPagedChallengeInfo(ChallengeType::active, Ordering::position, Page::first, 1, done); }));
  ASSERT_EQ(Names(Challenges()).size(), 1);
  ASSERT_TRUE(Run([&](auto done) { Challenges().DownloadPagedChallengeInfo(ChallengeType::active, Ordering::recent, Page::next, 1, done); }));
  EXPECT_EQ(Names(Challenges()).size(), 2);
  // The further page keeps the list's filter: it is sent again after the backend's link.
  ASSERT_EQ(sent.addresses.size(), 2);
  // The further page is asked for with another ordering, yet the address ends with the filter. So
  // the ordering argument has no effect on Page::next, and the filter of the list type does.
  EXPECT_TRUE(sent.addresses[1].endsWith("&expired=false&started=true")) << sent.addresses[1].toStdString();
  EXPECT_EQ(Challenges().GetChallenges().challenge.next, "");

  const qsizetype before = sent.addresses.size();
  std::optional<bool> answer;
  Challenges().DownloadPagedChallengeInfo(ChallengeType::active, Ordering::recent, Page::next, 1, [&](bool ok) { answer = ok; });
  // With no link left the answer comes within the call itself, before the loop is stepped.
  EXPECT_EQ(answer, false);
  // Gives a request that was sent after all a chance to turn up before the addresses are counted
  // again.
  loop.Step();
  EXPECT_EQ(sent.addresses.size(), before);
  EXPECT_EQ(Names(Challenges()).size(), 2);
}

// Walks through the picture queries for the ended challenge, which has both designs and rated
// entries. They fill the same list one after another, so the designs are copied before the entries
// replace them.
TEST_F(ChallengeServiceTest, DesignsAndEntriesOfAChallenge) {
  ASSERT_TRUE(Run([&](auto done) { Challenges().DownloadPagedChallengeInfo(ChallengeType::expired, Ordering::position, Page::first, 10, done); }));
  const std::optional<Challenge> ended = Challenges().GetChallengeForIndex(0);
  ASSERT_TRUE(ended);
  const QString id = QString::number(ended->id);

  ASSERT_TRUE(Run([&](auto done) { Challenges().GetServerImagesForChallenge(10, Page::first, Ordering::rating, id, done); }));
  const std::vector<ChallengePicture> designs = Challenges().GetImages().results;
  ASSERT_FALSE(designs.empty());
  for (const ChallengePicture& design : designs) {
    EXPECT_EQ(design.challenge_id, ended->id);
    EXPECT_FALSE(design.outline.isEmpty());
    EXPECT_FALSE(design.region.isEmpty());
  }

  // Results: the best average first, two at a time.
  ASSERT_TRUE(Run([&](auto done) { Challenges().GetUserImagesForChallenge(2, Page::first, Ordering::rating, id, done); }));
  // Appends page after page until the backend sends no link. The differing Ordering argument is
  // ignored for further pages, which the check of the averages below confirms over the whole list.
  while (!Challenges().GetImages().next.isEmpty())
    ASSERT_TRUE(Run([&](auto done) { Challenges().GetUserImagesForChallenge(2, Page::next, Ordering::trending, id, done); }));
  const auto& entries = Challenges().GetImages().results;
  // With pages of two, three entries mean that at least one further page was merged.
  ASSERT_GE(entries.size(), 3u);
  // The merged pages must add up to the backend's total, so none was dropped or added twice.
  EXPECT_EQ(int(entries.size()), Challenges().GetImages().count);
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_GE(entries[i - 1].votes_average, entries[i].votes_average);
  EXPECT_FALSE(Challenges().GetImageForIndex(int(entries.size())));

  // Entries of one design only.
  const QString design = QString::number(designs.front().id);
  // The braces leave the optional entry to be put on top empty; the last argument narrows the
  // entries to one design.
  ASSERT_TRUE(Run([&](auto done) { Challenges().GetUserImagesForChallenge(18, Page::first, Ordering::recent, id, done, {}, design); }));
  for (const ChallengePicture& entry : Challenges().GetImages().results) EXPECT_EQ(entry.scratch_id, design);

  // One design by id, and one that is not among the page.
  const struct {
    QString scratchId;
    bool found;
  } lookups[] = {{design, true}, {QStringLiteral("987654"), false}};
  for (const auto& lookup : lookups) {
    // Two layers: the outer optional says whether the callback has run, the inner whether the
    // design was found. With one layer, "not found" would look the same as "no answer yet".
    std::optional<std::optional<ChallengePicture>> answer;
    Challenges().GetSingleServerImageForChallenge(100, Page::first, Ordering::recent, id, lookup.scratchId,
                                                  [&](std::optional<ChallengePicture> found) { answer = found; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->has_value(), lookup.found);
    if (lookup.found) {
      EXPECT_EQ(QString::number((*answer)->id), lookup.scratchId);
    }
    // The search goes through a page of up to 100 designs, and that page stays in the manager's
    // list whether or not the id was on it.
    EXPECT_EQ(Challenges().GetImages().results.size(), designs.size());
  }

  std::optional<std::optional<Challenge>> one;
  Challenges().GetChallengeModelForChallengeId(id, [&](std::optional<Challenge> found) { one = found; });
  ASSERT_TRUE(StepUntil([&] { return one.has_value(); }));
  ASSERT_TRUE(one->has_value());
  EXPECT_EQ((*one)->name, ended->name);
  EXPECT_FALSE(PopupShown());
}

// Tries the same actions signed out and signed in. The order matters: the signed-out part needs a
// filled picture list, and the rating needs the entry submitted before it.
TEST_F(ChallengeServiceTest, ASignedInUserEntersAndRatesAndASignedOutOneCannot) {
  ASSERT_TRUE(Run([&](auto done) { Challenges().DownloadPagedChallengeInfo(ChallengeType::active, Ordering::position, Page::first, 10, done); }));
  std::optional<Challenge> running;
  // The running list also has the challenge without an end; skipping it leaves Spring Mandalas.
  for (const Challenge& challenge : Challenges().GetChallenges().challenge.results)
    if (!challenge.EndsNever()) running = challenge;
  ASSERT_TRUE(running);
  const QString id = QString::number(running->id);
  ASSERT_TRUE(Run([&](auto done) { Challenges().GetServerImagesForChallenge(10, Page::first, Ordering::rating, id, done); }));
  ASSERT_FALSE(Challenges().GetImages().results.empty());
  // SubmitImageToChallenge takes the artwork alone. Which challenge and design it belongs to is
  // read from this selection, so both have to be set before the call.
  selection->currentlySelectedChallenge = *running;
  selection->currentlySelectedChallengePicture = Challenges().GetImages().results.front();

  QImage image(24, 24, QImage::Format_RGBA8888);
  image.fill(qRgb(120, 40, 160));
  const engine::Texture artwork(image, engine::FilterMode::Point);
  // Returns the total and also reloads the manager's pictures, newest first. The code below relies
  // on that second effect when it reads the front of the list.
  auto entryCount = [&] {
    Run([&](auto done) { Challenges().GetUserImagesForChallenge(100, Page::first, Ordering::recent, id, done); });
    return Challenges().GetImages().count;
  };

  // Signed out: nothing is sent, and a request in flight is given up.
  const int before = entryCount();
  std::optional<bool> listed;
  Challenges().DownloadPagedChallengeInfo(ChallengeType::all, Ordering::position, Page::first, 10, [&](bool ok) { listed = ok; });
  std::optional<bool> submitted;
  Challenges().SubmitImageToChallenge(artwork, [&](bool ok) { submitted = ok; });
  // The loop isn't stepped after the call, so both answers were given inside it: the submission is
  // refused, and the list still in flight is told false.
  EXPECT_EQ(submitted, false);
  EXPECT_EQ(listed, false);
  // The id comes from the entries loaded by entryCount, so the vote is refused for want of a user
  // and not for a missing entry.
  EXPECT_FALSE(Run([&](auto done) { Challenges().SendVote(Vote{Challenges().GetImages().results.front().id, 4}, done); }));

  SignIn(QStringLiteral("entrant"));
  ASSERT_TRUE(Run([&](auto done) { Challenges().SubmitImageToChallenge(artwork, done); }));
  EXPECT_EQ(entryCount(), before + 1);

  // The list was reloaded just now with the newest first, so its front is the entry submitted
  // above.
  const ChallengePicture entry = Challenges().GetImages().results.front();
  ASSERT_TRUE(Run([&](auto done) { Challenges().SendVote(Vote{entry.id, 5}, done); }));
  // Called for the reload; the total isn't needed. The copy above keeps the values from before the
  // vote.
  entryCount();
  const ChallengePicture rated = Challenges().GetImages().results.front();
  ASSERT_EQ(rated.id, entry.id);
  EXPECT_EQ(rated.votes_count, entry.votes_count + 1);
  // The entry is new and this is its first vote, so the average equals it: 5 / 1 = 5.
  EXPECT_FLOAT_EQ(rated.votes_average, 5.0f);
  EXPECT_FALSE(PopupShown());
}

// The service against a scripted backend: what it sends, and what it makes of bad answers.
class ScriptedChallengeServiceTest : public ChallengeServiceTest {
 protected:
  // The base constructor has already set the embedded server's address, and this replaces it. The
  // scripted server, being a member, exists before this body runs.
  ScriptedChallengeServiceTest() { UseBackend(scripted.Url(QString()).toString()); }

  // Shares its name with the alias for the manager's Page type. Before "::" the language looks for
  // types and namespaces only, so Page::first in the tests still means the alias, while Page(...)
  // builds a reply.
  static ScriptedHttpServer::Reply Page(const QByteArray& body) {
    ScriptedHttpServer::Reply reply;
    reply.body = body;
    return reply;
  }
  // A full address on the scripted server, in the form in which a backend gives its next link.
  QByteArray Link(const QByteArray& pathAndQuery) const { return scripted.Url(QString::fromLatin1(pathAndQuery)).toEncoded(); }
  // Needs at least one request to have arrived, since the last element of an empty list doesn't
  // exist.
  QString LastTarget() const { return QString::fromLatin1(scripted.Requests().last().target); }

  ScriptedHttpServer scripted;
};

// Compares the whole target of each request, including the order of its parameters, so a change in
// how addresses are put together shows up here.
TEST_F(ScriptedChallengeServiceTest, AddressesAsSent) {
  // An empty page is still a valid one: the calls answer true, and no further page is linked.
  const QByteArray empty = R"({"count":0,"next":"","previous":"","results":[]})";
  scripted.Script("/api/challenges/competitions/small/", Page(empty));
  scripted.Script("/api/challenges/competition/images/small/", Page(empty));
  scripted.Script("/api/challenges/user/images/small/", Page(empty));
  scripted.Script("/api/challenges/competition/one/big/7/", Page(R"({"id":7})"));
  // The calls take the manager as a parameter, so the table needs no captures. In the case with
  // Ordering::like the type adds no filter and the ordering no parameter, which leaves the address
  // ending in "page_size=5&".
  const struct {
    std::function<void(VornChallengesManager&, VornChallengesManager::ReturnFunc)> call;
    const char* target;
  } cases[] = {
      {[](auto& m, auto done) { m.DownloadPagedChallengeInfo(ChallengeType::active, Ordering::position, Page::first, 10, done); },
       "/api/challenges/competitions/small/?page_size=10&expired=false&started=true&ordering=category__position"},
      {[](auto& m, auto done) { m.DownloadPagedChallengeInfo(ChallengeType::expired, Ordering::recent, Page::first, 10, done); },
       "/api/challenges/competitions/small/?page_size=10&expired=true&started=true&ordering=-created_at"},
      {[](auto& m, auto done) { m.DownloadPagedChallengeInfo(ChallengeType::all, Ordering::like, Page::first, 5, done); },
       "/api/challenges/competitions/small/?page_size=5&"},
      {[](auto& m, auto done) { m.DownloadTrendingChallenges(done); },
       "/api/challenges/competitions/small/?ordering=-votes_count&page_size=8"},
      {[](auto& m, auto done) { m.GetServerImagesForChallenge(10, Page::first, Ordering::rating, "7", done); },
       "/api/challenges/competition/images/small/?challenge_id=7&page_size=10&ordering=-votes_average"},
      {[](auto& m, auto done) { m.GetUserImagesForChallenge(10, Page::first, Ordering::votesCount, "7", done, "31"); },
       "/api/challenges/user/images/small/?ordering=-votes_count&challenge_id=7&page_size=10&top_id=31"},
      {[](auto& m, auto done) { m.GetUserImagesForChallenge(18, Page::first, Ordering::recent, "7", done, {}, "12"); },
       "/api/challenges/user/images/small/?ordering=-created_at&challenge_id=7&page_size=18&scratch_id=12"},
      {[](auto& m, auto done) { m.GetChallengeModelForChallengeId("7", [done](auto found) { done(found.has_value()); }); },
       "/api/challenges/competition/one/big/7/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_TRUE(Run([&](auto done) { c.call(Challenges(), done); }));
    EXPECT_EQ(LastTarget(), QString::fromLatin1(c.target));
  }
  EXPECT_FALSE(PopupShown());
}

// Four answers are played in turn to four calls: a first page of two entries, a refusal, the
// missing third entry, and a body that isn't JSON.
TEST_F(ScriptedChallengeServiceTest, AFailedPageIsToldOnceAndTheListKeepsWhatItHeld) {
  const QByteArray path = "/api/challenges/user/images/small/";
  ScriptedHttpServer::Reply refused = Page(R"({"detail":"Not found."})");
  refused.status = 404;
  ScriptedHttpServer::Reply garbage = Page("<html>busy</html>");
  scripted.ScriptSequence(path, {Page(R"({"count":3,"next":")" + Link(path + "?page=2") +
                                      R"(","results":[{"id":1},{"id":2}]})"),
                                 refused, Page(R"({"count":3,"next":"","results":[{"id":3}]})"), garbage});
  ASSERT_TRUE(Run([&](auto done) { Challenges().GetUserImagesForChallenge(2, Page::first, Ordering::rating, "3", done); }));

  EXPECT_FALSE(Run([&](auto done) { Challenges().GetUserImagesForChallenge(2, Page::next, Ordering::trending, "3", done); }));
  // The backend's own detail text is shown when a refusal carries one.
  EXPECT_EQ(PopupText(), "Not found.");
  EXPECT_EQ(Challenges().GetImages().results.size(), 2u);
  // The page that failed may be asked for again.
  EXPECT_TRUE(Run([&](auto done) { Challenges().GetUserImagesForChallenge(2, Page::next, Ordering::trending, "3", done); }));
  // The retry follows the same link as the failed call, because a failure doesn't use the link up.
  // The two entries held and the one received make three.
  EXPECT_EQ(Challenges().GetImages().results.size(), 3u);

  // An answer that is no page reads as no answer at all; a failed first page leaves the set empty.
  EXPECT_FALSE(Run([&](auto done) { Challenges().GetUserImagesForChallenge(2, Page::first, Ordering::rating, "3", done); }));
  EXPECT_EQ(PopupText(), VornUIUtilites::NoInternetText);
  EXPECT_TRUE(Challenges().GetImages().results.empty());
}

// Guards the paging against a backend that never ends its links. A page without entries isn't
// taken as the end, but a link that was already followed is.
TEST_F(ScriptedChallengeServiceTest, LinksThatGoRoundOrPagesThatHoldNothingEnd) {
  const QByteArray path = "/api/challenges/competitions/small/";
  // Page 2 is empty and links to page 3, which links back to page 2.
  scripted.ScriptSequence(path, {
      Page(R"({"count":9,"next":")" + Link(path + "?page=2") + R"(","results":[{"id":1,"name":"one"}]})"),
      Page(R"({"count":9,"next":")" + Link(path + "?page=3") + R"(","results":[]})"),
      Page(R"({"count":9,"next":")" + Link(path + "?page=2") + R"(","results":[{"id":3,"name":"three"}]})"),
  });
  ASSERT_TRUE(Run([&](auto done) { Challenges().DownloadPagedChallengeInfo(ChallengeType::all, Ordering::position, Page::first, 1, done); }));
  int pages = 1;
  while (Run([&](auto done) { Challenges().DownloadPagedChallengeInfo(ChallengeType::all, Ordering::recent, Page::next, 1, done); })) {
    // Without this limit a manager that kept going round would hold the test in the loop for ever.
    ASSERT_LT(++pages, 10);
  }
  // The first page counts as 1, and the empty page and page 3 raise it to 3. The next call would
  // go back to page 2 and answers false without sending anything, so the server also sees 3 hits.
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(scripted.Hits(path), 3);
  EXPECT_EQ(Names(Challenges()), QStringList({"one", "three"}));
  EXPECT_FALSE(PopupShown());
}

// Starts requests whose answers are held back and overtakes them with others, to fix who is told
// what. Being given up isn't an error for the user, so the popup has to stay empty throughout.
TEST_F(ScriptedChallengeServiceTest, ANewRequestGivesUpTheOneInFlightWithoutAPopup) {
  ScriptedHttpServer::Reply slow = Page(R"({"count":1,"next":"","results":[{"id":1,"name":"slow"}]})");
  // Long enough for the slow answers to be still outstanding when the next request is made.
  slow.delayMs = 3000;
  scripted.Script("/api/challenges/competitions/small/", slow);
  scripted.Script("/api/challenges/user/images/small/", Page(R"({"count":1,"next":"","results":[{"id":8}]})"));
  ScriptedHttpServer::Reply slowDesigns = Page(R"({"count":1,"next":"","results":[{"id":4}]})");
  slowDesigns.delayMs = 3000;
  scripted.Script("/api/challenges/competition/images/small/", slowDesigns);

  // A list with its own answer hears false; of two picture lists only the newest caller hears.
  std::optional<bool> list;
  Challenges().DownloadPagedChallengeInfo(ChallengeType::all, Ordering::position, Page::first, 10, [&](bool ok) { list = ok; });
  int designAnswers = 0;
  Challenges().GetServerImagesForChallenge(10, Page::first, Ordering::rating, "1", [&](bool) { ++designAnswers; });
  // Read without stepping the loop, so the caller was told while the newer request was being
  // started.
  EXPECT_EQ(list, false);
  std::optional<bool> entries;
  Challenges().GetUserImagesForChallenge(10, Page::first, Ordering::trending, "1", [&](bool ok) { entries = ok; });
  ASSERT_TRUE(StepUntil([&] { return entries.has_value(); }));
  EXPECT_TRUE(*entries);
  ASSERT_EQ(Challenges().GetImages().results.size(), 1u);
  EXPECT_EQ(Challenges().GetImages().results[0].id, 8);
  // Checked after the newer list has been answered. The older picture request isn't told false
  // either, unlike the challenge list above: a false from it would reach a screen that is already
  // waiting for the newer list.
  EXPECT_EQ(designAnswers, 0);
  // The list was given up before its answer came, so the challenge named "slow" must not appear.
  EXPECT_TRUE(Challenges().GetChallenges().challenge.results.empty());

  // A picture list given up for another kind of request tells its caller, so its screen is free.
  std::optional<bool> designs;
  Challenges().GetServerImagesForChallenge(10, Page::first, Ordering::rating, "1", [&](bool ok) { designs = ok; });
  // No callback is passed, as the call is made just to push the picture list aside. It isn't a
  // picture list itself, so the waiting caller has to hear false, and does so within this call.
  Challenges().GetChallengeModelForChallengeId("1", nullptr);
  EXPECT_EQ(designs, false);
  EXPECT_FALSE(PopupShown());
}

}  // namespace
