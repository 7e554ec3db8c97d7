/*
 * Drives the challenge screens the way a user would, through taps on named items, and checks what
 * they show against the data held by the challenge manager. A test opens the screens, steps frames
 * until a request has been answered, then compares texts, scenes and request counts. The manager
 * holds one list of challenges and one list of pictures, which the screens share, so a picture is
 * read only after the screen that loaded it reports rows. Pictures needed later are copied out
 * before another screen replaces the list. Request counters are reset right before the action
 * whose traffic is being counted.
 */
#include "ChallengeScreensFixture.h"

#include <QQuickItem>

#include "app/accounts/VornUserManager.h"
#include "app/catalogue/VornImageCacheManager.h"
#include "app/challenges/screens/VornPickDesignUICell.h"
#include "app/community/ChallengeDesignOpener.h"
#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/RecyclingListRef.h"
#include "engine/ui/SliderRef.h"

using namespace app;
using namespace app::testing;

namespace {

// Object names of rows, buttons and tiles end in the number of the record they show, so a
// challenge with id 7 has its time under "challengeTime_7".
QString Id(const Challenge& challenge) { return QString::number(challenge.id); }

// Follows one challenge from the list to the drawing scene. The same design is tapped twice, first
// signed out and then signed in, so the account request and the opening are seen from one screen
// without loading the designs again.
TEST_F(ChallengeScreensTest, BrowseEnterAndPickADesignToColourInChallengeMode) {
  OpenChallenges();
  ScreenshotBoth(QStringLiteral("challenge-list"));
  const Challenge spring = Seeded(QStringLiteral("Spring Mandalas"));
  const Challenge night = Seeded(QStringLiteral("Night Garden"));
  const Challenge endless = Seeded(QStringLiteral("Endless Patterns"));
  ShowRow(night);
  EXPECT_TRUE(TextOf(QStringLiteral("challengeTime_") + Id(night)).startsWith(QStringLiteral("Expired:")));
  EXPECT_TRUE(Visible(QStringLiteral("challengeResults_") + Id(night)));
  EXPECT_FALSE(Visible(QStringLiteral("enterChallenge_") + Id(night)));
  ShowRow(endless);
  // With no end date there is no running clock in this text, so it can be compared whole. The
  // texts of the other two challenges depend on the time of the run and are matched by their
  // beginning.
  EXPECT_EQ(TextOf(QStringLiteral("challengeTime_") + Id(endless)), QStringLiteral("Time Left:\nUnlimited"));
  // A running challenge is entered, an ended one shows its results.
  ShowRow(spring);
  EXPECT_TRUE(TextOf(QStringLiteral("challengeTime_") + Id(spring)).startsWith(QStringLiteral("Time Left:")));
  EXPECT_TRUE(Visible(QStringLiteral("enterChallenge_") + Id(spring)));
  EXPECT_FALSE(Visible(QStringLiteral("challengeResults_") + Id(spring)));

  Tap(QStringLiteral("enterChallenge_") + Id(spring));
  auto* page = Find<QObject>(QStringLiteral("enterChallengeUI"));
  // Rows and the busy indicator are awaited together, because the texts checked below depend on
  // the answer from the backend.
  ASSERT_TRUE(FramesUntil([&] { return page->property("count").toInt() > 0 && !BusyShown(); }));
  EXPECT_EQ(VornGameManager::Instance()->currentGameMode, GameMode::challenge);
  EXPECT_EQ(TextOf(QStringLiteral("challengeLevel")), QStringLiteral("easy"));
  EXPECT_TRUE(TextOf(QStringLiteral("challengeTimeLeft")).endsWith(QStringLiteral("hours Left")));
  // The label shows the backend's total for the challenge, not the number of rows loaded so far,
  // so it is compared with count and not with the size of results.
  EXPECT_EQ(TextOf(QStringLiteral("challengeEntries")),
            QString::number(VornChallengesManager::Instance()->GetImages().count) + QStringLiteral(" entries"));
  ScreenshotBoth(QStringLiteral("challenge-entries"));

  // Signed out, a design asks for an account first.
  Tap(QStringLiteral("pickDesign"));
  auto* picker = Find<QObject>(QStringLiteral("pickDesignUI"));
  // Designs and entries take turns in the manager's one picture list. Until the picker reports
  // rows, index 0 could still be an entry loaded by the page before.
  ASSERT_TRUE(FramesUntil([&] { return picker->property("count").toInt() > 0 && !BusyShown(); }));
  // Copied, since the id is needed after the sign-in and the change of scene. The dereference
  // relies on the wait above: an index past the end yields an empty optional.
  const ChallengePicture design = *VornChallengesManager::Instance()->GetImageForIndex(0);
  EXPECT_EQ(design.challenge_id, spring.id);
  ASSERT_TRUE(FramesUntil([&] { return Visible(QStringLiteral("design_") + QString::number(design.id)); }));
  ScreenshotBoth(QStringLiteral("design-picker"));
  Tap(QStringLiteral("design_") + QString::number(design.id));
  ASSERT_TRUE(FramesUntil([&] { return PopupShown(); }));
  EXPECT_EQ(TextOf(QStringLiteral("popupContent")), QStringLiteral("Please login to access content"));
  EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Sign In"));
  EXPECT_EQ(TextOf(QStringLiteral("popupCancel")), QStringLiteral("Later"));
  Tap(QStringLiteral("popupCancel"));
  // The next tap goes to a tile of the screen behind the popup, so the popup has to be gone first.
  ASSERT_TRUE(FramesUntil([&] { return !Visible(QStringLiteral("popup")); }));

  SignIn(QStringLiteral("designer"));
  Tap(QStringLiteral("design_") + QString::number(design.id));
  // No wait stands between the tap and this check: the indicator has to be up by the time Tap
  // returns, while the scene change comes only after further steps.
  EXPECT_TRUE(BusyShown());
  ASSERT_TRUE(StepUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Drawing"); }, 60));
  VornGameManager* selection = VornGameManager::Instance();
  EXPECT_EQ(selection->currentGameMode, GameMode::challenge);
  EXPECT_EQ(selection->currentlySelectedChallenge.id, spring.id);
  EXPECT_EQ(selection->currentlySelectedChallengePicture.id, design.id);
  // The drawing scene gets its page through this object. Its scratchID is the design's id as text,
  // and both textures must already be filled when the scene becomes active, which shows that the
  // downloads end before the scene opens.
  const ColoringPageConfig& opened = GameManager::Instance()->choosenPage;
  EXPECT_EQ(opened.scratchID, QString::number(design.id));
  EXPECT_FALSE(opened.OutlineTexture.IsNull());
  EXPECT_FALSE(opened.RegionTexture.IsNull());
}

// The same rating is sent twice from one open voting screen. Signed out, the press leads to the
// sign-in screen and nothing reaches the backend; signed in, it sends one vote and closes the
// voting screen.
TEST_F(ChallengeScreensTest, ASignedInUserRatesAnEntryAndASignedOutOneIsAskedToSignIn) {
  OpenChallenges();
  PressTab(QStringLiteral("challengeTab_vote"));
  const Challenge spring = Seeded(QStringLiteral("Spring Mandalas"));
  // Every row of the vote tab offers its entries to rate, and nothing else.
  for (const Challenge& challenge : VornChallengesManager::Instance()->GetChallenges().challenge.results) {
    ShowRow(challenge);
    EXPECT_TRUE(Visible(QStringLiteral("challengeVote_") + Id(challenge)));
    EXPECT_FALSE(Visible(QStringLiteral("enterChallenge_") + Id(challenge)));
  }
  ShowRow(spring);
  Tap(QStringLiteral("challengeVote_") + Id(spring));
  auto* voting = Find<QObject>(QStringLiteral("votingUI"));
  ASSERT_TRUE(FramesUntil([&] { return voting->property("count").toInt() > 0; }));
  // Copied before the vote, because votes_count is the base for the comparison at the end and the
  // list is loaded anew by then.
  const ChallengePicture entry = *VornChallengesManager::Instance()->GetImageForIndex(0);
  const QString tile = QStringLiteral("voteEntry_") + QString::number(entry.id);
  ASSERT_TRUE(FramesUntil([&] { return Visible(tile); }));
  // Only the part before the first space is compared, so "3 votes" would give "3" and the wording
  // after the number doesn't matter.
  EXPECT_EQ(TextOf(QStringLiteral("voteCount_") + QString::number(entry.id)).section(QLatin1Char(' '), 0, 0),
            QString::number(entry.votes_count));
  ScreenshotBoth(QStringLiteral("voting-list"));

  Tap(tile);
  ASSERT_TRUE(FramesUntil([&] { return Shown(QStringLiteral("VotingScreen")); }));
  // The reference is kept past the vote, to read the slider again once the voting screen has
  // closed.
  const engine::ui::SliderRef slider(Find(QStringLiteral("voteSlider")));
  slider.SetValue(0.6);
  Frames(20);
  ScreenshotBoth(QStringLiteral("vote-popup"));
  // Counting starts here and isn't reset again in this test. The 0 below covers the signed-out
  // press, and the later 1 covers both presses together, so a vote held back and sent after the
  // sign-in in addition to the second press would show up as 2.
  ResetRequests();
  Tap(QStringLiteral("voteDone"));
  ASSERT_TRUE(FramesUntil([&] { return Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")); }));
  EXPECT_EQ(Requests(QStringLiteral("/vote/")), 0);
  // The voting screen stays open under the sign-in screen, which is what lets the second press
  // send the rating without choosing the entry again.
  EXPECT_TRUE(Shown(QStringLiteral("VotingScreen")));
  Advance(1.0);
  // The sign-in form itself isn't filled in here. It is hidden at once, and the account comes from
  // the SignIn call below.
  screens.Hide(QStringLiteral("SignInUp"), QStringLiteral("Utils"), engine::ui::Animation::Instant);
  ASSERT_TRUE(FramesUntil([&] { return !Visible(QStringLiteral("signInUp")); }));

  SignIn(QStringLiteral("voter"));
  ASSERT_TRUE(FramesUntil([&] { return !BusyShown(); }));
  // Takes down an earlier popup, if one is still up, so that the one awaited next is the answer to
  // the vote.
  screens.Hide(QStringLiteral("Popup"), QStringLiteral("Utils"), engine::ui::Animation::Instant);
  Tap(QStringLiteral("voteDone"));
  ASSERT_TRUE(FramesUntil([&] { return PopupShown() && TextOf(QStringLiteral("popupContent")) == QLatin1String("Rating Submitted"); }));
  EXPECT_EQ(Requests(QStringLiteral("/vote/")), 1);
  // A sent vote puts the slider back to zero, so the 0.6 of this rating doesn't carry over to the
  // next entry.
  EXPECT_EQ(slider.Value(), 0.0);
  EXPECT_FALSE(Shown(QStringLiteral("VotingScreen")));

  // The backend counts the vote: the entry has one more, rated 3 for a slider at 0.6.
  std::optional<bool> listed;
  // Loads the entries afresh, as the copy above still has the old number. A page of 100 in another
  // order can put the entry at a different index, which is why the loop looks for it by id.
  VornChallengesManager::Instance()->GetUserImagesForChallenge(100, VornChallengesManager::Page::first, Ordering::recent,
                                                               Id(spring), [&](bool ok) { listed = ok; });
  ASSERT_TRUE(StepUntil([&] { return listed.has_value(); }));
  for (const ChallengePicture& now : VornChallengesManager::Instance()->GetImages().results)
    if (now.id == entry.id) {
      EXPECT_EQ(now.votes_count, entry.votes_count + 1);
    }
}

// Uses the one ended challenge to check paging and order together: the list is scrolled until the
// rows match the backend's total, and then neighbours are compared over the merged pages.
TEST_F(ChallengeScreensTest, TheEndedChallengesResultsComeBestFirstTwoToAPage) {
  OpenChallenges();
  PressTab(QStringLiteral("challengeTab_results"));
  const Challenge night = Seeded(QStringLiteral("Night Garden"));
  // Night Garden is the only seeded challenge that has ended, so this tab holds a single row.
  EXPECT_EQ(VornChallengesManager::Instance()->GetChallenges().challenge.results.size(), 1u);
  ResetRequests();
  ShowRow(night);
  Tap(QStringLiteral("challengeResults_") + Id(night));
  auto* results = Find<QObject>(QStringLiteral("resultsUI"));
  auto* list = Find<QQuickItem>(QStringLiteral("resultsList"));
  const engine::ui::RecyclingListRef rows(list);
  // Pages of two follow one another until the screen is full or the entries end; scrolling asks
  // for the rest.
  const int total = [&] {
    int count = 0;
    // The condition stores the total as a side effect, and the last value read is returned. If the
    // wait runs out the result is 0, which the check below turns into a failure.
    FramesUntil([&] { return (count = VornChallengesManager::Instance()->GetImages().count) > 0; });
    return count;
  }();
  // With two entries or fewer the first page would hold them all, and no further page would ever
  // be asked for.
  ASSERT_GT(total, 2);
  ASSERT_TRUE(FramesUntil([&] {
    // Scrolls from inside the condition, so it is repeated on every poll. The content grows with
    // each page that arrives, so its end has to be read anew each time. While a request is out the
    // list is left alone, because scrolling is what asks for the next page.
    if (!results->property("previousReqSent").toBool()) list->setProperty("contentY", list->property("contentHeight").toReal());
    return rows.Count() == total && !BusyShown();
  }));
  // The number of pages of two, rounded up by the integer division: 5 entries need (5 + 1) / 2 = 3
  // requests, and 4 need 5 / 2 = 2.
  EXPECT_GE(Requests(QStringLiteral("/user/images/small/")), (total + 1) / 2);
  // One match is enough. The ordering is chosen with the first page, and the pages after it follow
  // the link the backend returned.
  EXPECT_TRUE(Requests(QStringLiteral("ordering=-votes_average")) >= 1);
  const auto& entries = VornChallengesManager::Instance()->GetImages().results;
  // Starts at 1 so that each entry has one before it. Equal averages are allowed, in either order.
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_GE(entries[i - 1].votes_average, entries[i].votes_average);
  // The list was left at its far end, and a recycling list has items only for the rows near the
  // view. The best entry is the first row, so the list goes back to the top before its text is
  // read.
  list->setProperty("contentY", 0);
  Frames(5);
  const ChallengePicture best = entries.front();
  ASSERT_TRUE(FramesUntil([&] { return !TextOf(QStringLiteral("resultRating_") + QString::number(best.id)).isEmpty(); }));
  // Formatted with the default locale and one decimal, so an average of 4.5 reads "4.5" or "4,5"
  // depending on where the test runs.
  EXPECT_EQ(TextOf(QStringLiteral("resultRating_") + QString::number(best.id)), QLocale().toString(double(best.votes_average), 'f', 1));
  ScreenshotBoth(QStringLiteral("results"));

  // Back from the results leads to the challenge list.
  Tap(QStringLiteral("resultsHeaderBack"));
  ASSERT_TRUE(FramesUntil([&] { return !Shown(QStringLiteral("ResultsScreen")) && Shown(QStringLiteral("Challenge")); }));
  // The list is the tab's root: its Back leads to the library.
  ASSERT_TRUE(FramesUntil([&] { return !Visible(QStringLiteral("resultsPage")); }));
  Tap(QStringLiteral("challengeListBack"));
  ASSERT_TRUE(FramesUntil([&] {
    return Shown(QStringLiteral("Library"), QStringLiteral("Main")) && !Shown(QStringLiteral("ChallengesTab"), QStringLiteral("Main"));
  }));
  // The last pressed tab has to follow the way back as well, or the game would still have the
  // challenges recorded as the current tab while the library is showing.
  EXPECT_EQ(GameManager::Instance()->lastTab, GameManager::LastPressedTab::library);
}

// Two sides of one rule: while previousReqSent is set, further presses are ignored, and a failed
// request has to clear it again, or the tabs would stay dead after an outage.
TEST_F(ChallengeScreensTest, TappingATabTwiceQuicklySendsOneRequestAndAnOfflineTabBlocksNothing) {
  OpenChallenges();
  // Opening the screen loads a list of its own, which must not count towards the single request
  // expected below.
  ResetRequests();
  // Three presses before the loopback answers: the first tab loads, the others change nothing.
  auto* tabs = Find<QObject>(QStringLiteral("challengeUI"));
  // The handlers are called directly and not by taps. No frame runs between the three calls, so no
  // answer can come in and free the tabs before the third.
  QMetaObject::invokeMethod(tabs, "ActiveButtonPressed");
  QMetaObject::invokeMethod(tabs, "ActiveButtonPressed");
  QMetaObject::invokeMethod(tabs, "EndResultsPressed");
  auto* ui = Find<QObject>(QStringLiteral("challengeUI"));
  ASSERT_TRUE(FramesUntil([&] { return !ui->property("previousReqSent").toBool() && !BusyShown(); }));
  EXPECT_EQ(Requests(QStringLiteral("/api/challenges/competitions/small/")), 1);
  // The number of the tab pressed first. Had the third press been taken, the results tab, 3
  // further down, would be shown over a list loaded for another one.
  EXPECT_EQ(ui->property("tab").toInt(), 1);

  // Offline, a tab tells so once and takes the next press at once.
  AppSettings offline;
  // A loopback port on which no backend is expected to listen, so the request fails without
  // depending on the machine's real connection.
  offline.baseUrl = QStringLiteral("http://127.0.0.1:9");
  AppSettings::Set(offline);
  Tap(QStringLiteral("challengeTab_results"));
  ASSERT_TRUE(FramesUntil([&] { return PopupShown() && !ui->property("previousReqSent").toBool() && !BusyShown(); }));
  EXPECT_EQ(TextOf(QStringLiteral("popupContent")), VornUIUtilites::NoInternetText);
  // The failed load leaves the tab empty; rows of the tab shown before must not stay under the new
  // heading.
  EXPECT_EQ(ui->property("count").toInt(), 0);
  Tap(QStringLiteral("popupOk"));
  AppSettings online;
  // Points the app at the fixture's server again. The settings object is new, so its other fields
  // have their defaults.
  online.baseUrl = BaseUrl();
  AppSettings::Set(online);
  ASSERT_TRUE(FramesUntil([&] { return !Visible(QStringLiteral("popup")); }));
  Tap(QStringLiteral("challengeTab_results"));
  // The same tab as in the failed attempt, which proves that the failure didn't mark it as loaded.
  // Its one row is the ended challenge.
  ASSERT_TRUE(FramesUntil([&] { return ui->property("count").toInt() == 1 && !BusyShown(); }));
  EXPECT_EQ(ui->property("tab").toInt(), 3);
}

}  // namespace

namespace {

// Opens the inspiration screen twice, for a design with entries and then for one without. The
// second time the screen still has rows from the first, so the test also covers clearing them when
// the answer is empty.
TEST_F(ChallengeScreensTest, InspirationShowsOthersColouringsOfADesignAndNothingForOneWithoutAny) {
  OpenChallenges();
  const Challenge spring = Seeded(QStringLiteral("Spring Mandalas"));
  // A challenge that is in the full list but in neither the running nor the ended one, so its
  // designs have no entries yet.
  const Challenge ocean = Seeded(QStringLiteral("Ocean Friends"));
  ShowRow(spring);
  Tap(QStringLiteral("enterChallenge_") + Id(spring));
  auto* page = Find<QObject>(QStringLiteral("enterChallengeUI"));
  ASSERT_TRUE(FramesUntil([&] { return page->property("count").toInt() > 0 && !BusyShown(); }));
  Tap(QStringLiteral("pickDesign"));
  auto* picker = Find<QObject>(QStringLiteral("pickDesignUI"));
  ASSERT_TRUE(FramesUntil([&] { return picker->property("count").toInt() > 0 && !BusyShown(); }));
  const ChallengePicture design = *VornChallengesManager::Instance()->GetImageForIndex(0);
  ASSERT_TRUE(FramesUntil([&] { return Visible(QStringLiteral("designIdeas_") + QString::number(design.id)); }));
  Tap(QStringLiteral("designIdeas_") + QString::number(design.id));

  auto* ideas = Find<QObject>(QStringLiteral("inspirationUI"));
  ASSERT_TRUE(FramesUntil([&] { return ideas->property("count").toInt() > 0 && !BusyShown(); }));
  // A reference to the manager's own list, good for the checks that follow. The first entry is
  // copied out below because the next request replaces what the reference shows.
  const auto& entries = VornChallengesManager::Instance()->GetImages().results;
  // Checks both filters: entries for another design, or from another challenge, don't belong on
  // this screen.
  for (const ChallengePicture& entry : entries) {
    EXPECT_EQ(entry.scratch_id, QString::number(design.id));
    EXPECT_EQ(entry.challenge_id, spring.id);
  }
  const ChallengePicture first = entries.front();
  // More than one item can carry the same tile name, so it is enough that one of them has its
  // picture.
  ASSERT_TRUE(FramesUntil([&] {
    for (QQuickItem* tile : ItemsNamed(QStringLiteral("inspiration_") + QString::number(first.id)))
      if (tile->property("hasPicture").toBool()) return true;
    return false;
  }));
  ScreenshotBoth(QStringLiteral("inspiration"));
  // Kept for the next time under the address it came from.
  VornImageCacheManager* cache = VornImageCacheManager::Instance();
  // Pictures are written to the cache apart from being shown, so the lookup below has to wait
  // until the pending writes are done.
  cache->WaitForWrites();
  EXPECT_TRUE(cache->DoesImageExistWithUrl(first.GetCorrectImageUrlForPreview(false)));

  // A design nobody has coloured yet: an empty grid, and the busy indicator goes.
  screens.Hide(QStringLiteral("Inspiration"), QStringLiteral("Menu"), engine::ui::Animation::Instant);
  std::optional<bool> listed;
  // Asks the manager directly, without going through the list and the picker, just to get hold of
  // one design of that challenge.
  VornChallengesManager::Instance()->GetServerImagesForChallenge(10, VornChallengesManager::Page::first, Ordering::rating,
                                                                 Id(ocean), [&](bool ok) { listed = ok; });
  ASSERT_TRUE(StepUntil([&] { return listed.has_value(); }));
  // The screen takes its design from this selection and not from a parameter, so it has to be set
  // before Show.
  VornGameManager::Instance()->currentlySelectedChallengePicture = *VornChallengesManager::Instance()->GetImageForIndex(0);
  screens.Show(QStringLiteral("Inspiration"), QStringLiteral("Menu"));
  // The same object as before the hide, so its count has to fall from the earlier rows to 0.
  // Waiting for the busy indicator too catches a screen that treats an empty page as one still
  // loading.
  ASSERT_TRUE(FramesUntil([&] { return ideas->property("count").toInt() == 0 && !BusyShown(); }));
  EXPECT_FALSE(ideas->property("previousReqSent").toBool());
}

}  // namespace

namespace {

// Works on a single cell without the picker screen around it, since the seeded designs all come
// with line art and a failing one has to be made by hand.
TEST_F(ChallengeScreensTest, ADesignWhoseLineArtDoesNotComeOpensNothingAndTakesNoSecondTap) {
  // Signed out, the click would end at the request for an account and no download would start.
  SignIn(QStringLiteral("unlucky"));
  ChallengePicture broken;
  broken.id = 4242;
  // The three addresses lead to the running backend but to files it doesn't have. The failure is
  // therefore an answer from the server, not a lost connection.
  broken.preview_sd = BaseUrl() + QStringLiteral("/media/no-such-preview.png");
  broken.outline = BaseUrl() + QStringLiteral("/media/no-such-outline.png");
  broken.region = BaseUrl() + QStringLiteral("/media/no-such-region.png");
  VornPickDesignUICell cell;
  // The cell has to be woken and given its picture before it can be clicked.
  cell.Wake();
  cell.InitCell(broken);
  screens.Hide(QStringLiteral("Popup"), QStringLiteral("Utils"), engine::ui::Animation::Instant);
  ResetRequests();

  cell.Clicked();
  EXPECT_TRUE(BusyShown());
  ASSERT_TRUE(FramesUntil([&] { return PopupShown() && !BusyShown(); }));
  EXPECT_EQ(TextOf(QStringLiteral("popupContent")), ChallengeDesignOpener::DownloadFailedText);
  // Outline and region are fetched one after the other. Once the outline has failed the region
  // isn't asked for, hence 1 and 0.
  EXPECT_EQ(Requests(QStringLiteral("no-such-outline")), 1);
  EXPECT_EQ(Requests(QStringLiteral("no-such-region")), 0);
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));

  cell.Clicked();
  // The counter still includes the first click, so an unchanged 1 means the second sent nothing.
  // Time is moved on first, to let a wrongly started download show itself.
  Advance(3.0);
  EXPECT_EQ(Requests(QStringLiteral("no-such-outline")), 1);
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
}

}  // namespace
